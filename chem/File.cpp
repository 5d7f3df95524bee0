#include "chem/Molecule.h"
#include "chem/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace chem {
namespace {

std::string WhyNot(int error)
{
    switch (error) {
    case ENOENT: return "il n'existe pas";
    case EACCES: return "sa lecture n'est pas permise";
    case EISDIR: return "c'est un dossier";
    case ENOMEM: return "la mémoire manque";
    default: return std::strerror(error);
    }
}

}  // namespace

FileContent ReadFileContent(const std::string& path, std::uint64_t maxBytes)
{
    FileContent file;
    const std::string name = text::Quoted(path);
    const auto refuse = [&](const std::string& why) {
        file.content.clear();
        file.error = "Le fichier " + name + " n'a pas pu être lu : " + why + ".";
        return file;
    };
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return refuse(WhyNot(errno));
    if (S_ISDIR(status.st_mode))
        return refuse(WhyNot(EISDIR));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!stream)
        return refuse(WhyNot(errno));
    // The size a file claims is not trusted (a pipe, a file still growing):
    // it is read in pieces up to one byte past the largest allowed.
    const auto tooLarge = [&] {
        return refuse("il dépasse " + text::Number(static_cast<std::int64_t>(maxBytes)) + " octets");
    };
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return tooLarge();
    char piece[1 << 16];
    for (;;) {
        const std::size_t read = std::fread(piece, 1, sizeof piece, stream.get());
        if (read > 0) {
            if (file.content.size() + read > maxBytes)
                return tooLarge();
            file.content.append(piece, read);
        }
        if (read < sizeof piece) {
            if (std::ferror(stream.get()))
                return refuse(WhyNot(errno));
            break;
        }
    }
    file.read = true;
    return file;
}

}  // namespace chem
