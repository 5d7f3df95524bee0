// The memory left to the process: its limits, its cgroup and the system's report.
#include "platform/system/Memory.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

void RaiseOutOfMemory()
{
    throw EOutOfMemory();
}

namespace {

std::size_t g_memoryLimit = 0;

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::size_t> SoftLimit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::size_t>(limit.rlim_cur);
}

// What a limit leaves once the use is taken off it (nothing when the use
// already passed it).
std::size_t Left(std::size_t limit, std::size_t used)
{
    return limit > used ? limit - used : 0;
}

}  // namespace

void SetMemoryLimit(std::size_t bytes)
{
    g_memoryLimit = bytes;
}

std::optional<std::size_t> AddressSpaceLeft()
{
    const std::optional<std::size_t> limit = SoftLimit(RLIMIT_AS);
    if (!limit)
        return std::nullopt;
    return Left(*limit, KilobyteField(FileText("/proc/self/status"), "VmSize").value_or(0));
}

std::optional<std::size_t> KilobyteField(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() <= name.size() || line.compare(0, name.size(), name) != 0 || line[name.size()] != ':')
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::size_t kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> CgroupV2Path(const std::string& selfCgroup)
{
    std::istringstream lines(selfCgroup);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("0::", 0) == 0)
            return line.substr(3);
    return std::nullopt;
}

std::optional<CgroupMount> CgroupV2Mount(const std::string& mountinfo)
{
    std::istringstream lines(mountinfo);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        std::istringstream after(line.substr(dash + 3));
        std::string type;
        after >> type;
        if (type != "cgroup2")
            continue;
        std::istringstream before(line.substr(0, dash));
        std::string id, parent, device;
        CgroupMount mount;
        if (before >> id >> parent >> device >> mount.root >> mount.mountPoint)
            return mount;
    }
    return std::nullopt;
}

std::optional<std::size_t> CgroupValue(const std::string& text)
{
    std::istringstream fields(text);
    std::string word;
    if (!(fields >> word) || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::istringstream number(word);
    std::size_t value = 0;
    if (!(number >> value))
        return std::nullopt;
    return value;
}

MemoryReadings ReadMemoryReadings()
{
    MemoryReadings readings;
    readings.addressSpaceLimit = SoftLimit(RLIMIT_AS);
    readings.dataLimit = SoftLimit(RLIMIT_DATA);
    const std::string status = FileText("/proc/self/status");
    readings.addressSpaceUsed = KilobyteField(status, "VmSize").value_or(0);
    readings.dataUsed = KilobyteField(status, "VmData").value_or(0);
    readings.physicalAvailable = KilobyteField(FileText("/proc/meminfo"), "MemAvailable");

    const std::optional<std::string> path = CgroupV2Path(FileText("/proc/self/cgroup"));
    const std::optional<CgroupMount> mount = CgroupV2Mount(FileText("/proc/self/mountinfo"));
    if (path && mount) {
        // The process's path is seen from the hierarchy's root; the mount may
        // show a part of it only.
        std::string relative = *path;
        if (mount->root != "/" && relative.rfind(mount->root, 0) == 0)
            relative.erase(0, mount->root.size());
        // Each level up to the mount's top may set its own limit.
        while (true) {
            const std::string dir = mount->mountPoint + (relative == "/" ? "" : relative);
            const std::optional<std::size_t> max = CgroupValue(FileText(dir + "/memory.max"));
            const std::optional<std::size_t> current = CgroupValue(FileText(dir + "/memory.current"));
            if (max && current)
                readings.groups.push_back({*max, *current});
            const std::size_t slash = relative.find_last_of('/');
            if (relative.empty() || relative == "/" || slash == std::string::npos)
                break;
            relative = slash == 0 ? "/" : relative.substr(0, slash);
        }
    }
    return readings;
}

std::size_t LeastAvailable(const MemoryReadings& readings)
{
    std::optional<std::size_t> least;
    auto consider = [&least](std::size_t bytes) { least = least ? std::min(*least, bytes) : bytes; };
    if (readings.addressSpaceLimit)
        consider(Left(*readings.addressSpaceLimit, readings.addressSpaceUsed));
    if (readings.dataLimit)
        consider(Left(*readings.dataLimit, readings.dataUsed));
    for (const MemoryReadings::Group& group : readings.groups)
        consider(Left(group.max, group.current));
    if (readings.physicalAvailable)
        consider(*readings.physicalAvailable);
    return least.value_or(std::size_t{1} << 32);
}

std::size_t AvailableMemoryBytes()
{
    const std::size_t available = LeastAvailable(ReadMemoryReadings());
    return g_memoryLimit != 0 && g_memoryLimit < available ? g_memoryLimit : available;
}
