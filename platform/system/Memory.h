// The memory this process may still take, and the refusal when it cannot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Raises EOutOfMemory ("Mémoire insuffisante").
[[noreturn]] void RaiseOutOfMemory();

// The memory this process may still take: the least of what its own limits
// leave (address space, data segment), what its control group leaves (every
// level of a cgroup v2 hierarchy with a memory.max), and the physical memory
// the system reports available. Swap is not counted: a search that pushed
// the machine into swap would freeze it long before it failed.
std::size_t AvailableMemoryBytes();
// Caps what AvailableMemoryBytes reports (0: no cap). For tests and fuzzing.
void SetMemoryLimit(std::size_t bytes);
// The address space RLIMIT_AS leaves this process (absent without that
// limit): what a thread's stack and the C library's heap for it are taken
// from, however little of them is ever touched.
std::optional<std::size_t> AddressSpaceLeft();

// What AvailableMemoryBytes reads, each part absent when the system sets no
// such limit or does not say.
struct MemoryReadings {
    std::optional<std::size_t> addressSpaceLimit;  // RLIMIT_AS
    std::size_t addressSpaceUsed = 0;              // VmSize
    std::optional<std::size_t> dataLimit;          // RLIMIT_DATA
    std::size_t dataUsed = 0;                      // VmData
    struct Group {
        std::size_t max = 0;      // memory.max
        std::size_t current = 0;  // memory.current
    };
    std::vector<Group> groups;  // the process's cgroup and its ancestors that set a limit
    std::optional<std::size_t> physicalAvailable;  // MemAvailable
};
MemoryReadings ReadMemoryReadings();
// The least that the readings leave; 4 GiB when none says anything.
std::size_t LeastAvailable(const MemoryReadings& readings);

// Readers of the system's texts, in bytes.
// A field of /proc/meminfo or /proc/self/status ("MemAvailable", "VmSize"),
// given in kB there.
std::optional<std::size_t> KilobyteField(const std::string& text, const std::string& name);
// The cgroup v2 path of the process from /proc/self/cgroup (its "0::" line).
std::optional<std::string> CgroupV2Path(const std::string& selfCgroup);
// Where the cgroup v2 hierarchy is mounted, and the hierarchy path it shows,
// from /proc/self/mountinfo.
struct CgroupMount {
    std::string root;
    std::string mountPoint;
};
std::optional<CgroupMount> CgroupV2Mount(const std::string& mountinfo);
// A memory.max or memory.current value; "max" (no limit) reads as absent.
std::optional<std::size_t> CgroupValue(const std::string& text);
