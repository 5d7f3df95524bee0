// The headless session of verzaneur-cli.
#include "cli/CliSession.h"
#include "app/Carbone.h"
#include "layout/Dessine.h"
#include "molecule/BondText.h"

#include <algorithm>
#include <vector>

std::string DefaultCarbonCount(const std::string& bondText)
{
    const BondTextPairs read = ReadBondPairs(bondText);
    if (read.pairs.empty())
        return "0";
    std::int32_t largest = read.pairs.front().first;
    for (const auto& [first, second] : read.pairs)
        largest = std::max({largest, first, second});
    return IntToStr(largest);
}

std::string DefaultBondCount(const std::string& bondText)
{
    return IntToStr(static_cast<long long>(ReadBondPairs(bondText).pairs.size()));
}

namespace {

void WriteLine(std::FILE* out, const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

void WriteAtoms(const TCarboneForm& form, std::FILE* out)
{
    WriteLine(out, "atoms:");
    if (!form.Atoms)
        return;
    for (int i = 0; i < form.Atoms->Count() && !std::ferror(out); ++i) {
        const Atom& a = *(*form.Atoms)[i];
        WriteLine(out, IntToStr(i) + " " + IntToStr(a.x) + " " + IntToStr(a.y) + " " + IntToStr(a.right) + " " +
                           IntToStr(a.left) + " " + IntToStr(a.up) + " " + IntToStr(a.down));
    }
}

void WriteTree(TCarboneForm& form, std::FILE* out)
{
    WriteLine(out, "tree:");
    for (const TTreeNode* node : form.TreeView->Items()->PreOrder()) {
        if (std::ferror(out))
            return;
        WriteLine(out, std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text());
    }
}

}  // namespace

int RunCliSession(const CliOptions& options, const std::string& bondText, std::FILE* out, std::FILE* err)
{
    MessageBoxRecorder boxes;
    Application->ShowMainForm();
    TCarboneForm& form = *CarboneForm;

    if (options.example) {
        form.PageControl->SetActivePage(form.TabSheetSelectedinput);
        if (*options.example == 15)
            form.RD15->Click();
        form.ButtonLoadSelectedData->Click();
    } else {
        form.PageControl->SetActivePage(form.TabSheetManualinput);
        form.MemoDataIn->Lines()->SetText(bondText);
        form.EditNc->SetText(options.carbons ? *options.carbons : DefaultCarbonCount(bondText));
        form.EditNl->SetText(options.bonds ? *options.bonds : DefaultBondCount(bondText));
        form.ButtonLoadData->Click();
    }

    if (options.search) {
        if (options.radical)
            form.Editrc->SetText(*options.radical);
        form.ButtonCalcule->Click();
    }

    if (options.draw && !form.CBAfficheDessin->Checked())
        form.CBAfficheDessin->Click();
    Application->ProcessMessages();

    TStrings* log = form.MemoOut->Lines();
    const int count = log->Count();
    // A closed output (a pipe whose reader went away) ends the writing quietly.
    for (int i = 1; i < count && !std::ferror(out); ++i)
        WriteLine(out, log->Strings(i));
    if (options.draw) {
        WriteAtoms(form, out);
        WriteTree(form, out);
    }

    int status = 0;
    auto cannotWrite = [&](const std::string& file) {
        std::fprintf(err, "verzaneur-cli: cannot write %s\n", file.c_str());
        status = 2;
    };
    if (options.png && !FormDessin->SaveClientImage(*options.png, options.scale))
        cannotWrite(*options.png);
    if (options.svg && !FormDessin->SaveClientSvg(*options.svg))
        cannotWrite(*options.svg);
    for (const MessageBoxRecord& box : boxes.Boxes())
        std::fprintf(err, "%s: %s\n", box.Caption.c_str(), box.Text.c_str());
    if (status == 0 && !boxes.Boxes().empty())
        status = 1;
    return status;
}
