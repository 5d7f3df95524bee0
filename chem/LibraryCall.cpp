#include "chem/LibraryCall.h"

#include <RDGeneral/LocaleSwitcher.h>
#include <RDGeneral/RDLog.h>

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>

namespace chem::library {
namespace {

// RDKit's deepest recursion measured, its canonical ranking's walk along a
// chain, takes some 700 bytes an atom; a unit of the input (an atom, a bond,
// a byte of a file) gets a kilobyte, and the sanitized builds' larger frames
// fit in that margin. The stack is reserved without being backed: only the
// pages a call reaches cost memory.
constexpr std::uint64_t kBaseStack = 64ull << 20;
constexpr std::uint64_t kStackPerUnit = 1024;
constexpr std::uint64_t kLargestStack = 32ull << 30;
constexpr std::size_t kGuard = 64 << 10;

// A stack of its own for the worker, mapped without reserving swap for it,
// so that even gigabytes of address space are given where the system counts
// what it promises; a guard below it turns an overflow into a fault rather
// than a write into other memory.
struct Stack {
    explicit Stack(std::uint64_t bytes)
    {
        size = static_cast<std::size_t>(bytes) + kGuard;
        void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        base = static_cast<char*>(mapped);
        mprotect(base, kGuard, PROT_NONE);
    }
    ~Stack()
    {
        if (base)
            munmap(base, size);
    }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    char* base = nullptr;
    std::size_t size = 0;
};

std::mutex& CallLock()
{
    static std::mutex lock;
    return lock;
}

// The logs RDKit writes to, pointed once and for all at streams of ours:
// errors and warnings kept for the message, the others dropped.
struct Logs {
    std::ostringstream errors;
    std::ostringstream warnings;
    std::ostringstream dropped;
};

Logs& CapturedLogs()
{
    static Logs* logs = [] {
        auto* made = new Logs;
        rdErrorLog = std::make_shared<boost::logging::rdLogger>(&made->errors);
        rdWarningLog = std::make_shared<boost::logging::rdLogger>(&made->warnings);
        for (RDLogger* other : {&rdAppLog, &rdDebugLog, &rdInfoLog, &rdStatusLog}) {
            *other = std::make_shared<boost::logging::rdLogger>(&made->dropped);
            (*other)->df_enabled = false;
        }
        return made;
    }();
    return *logs;
}

// RDKit starts each message with the time, "[12:34:56] ", and spreads an
// invariant's report over blank lines and rows of stars: one message a line.
std::string Messages(std::ostringstream& log)
{
    const std::string text = log.str();
    log.str({});
    log.clear();
    std::string out;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.size() > 11 && line[0] == '[' && line[3] == ':' && line[6] == ':' && line[9] == ']' && line[10] == ' ')
            line.remove_prefix(11);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (line.empty() || line.find_first_not_of('*') == std::string_view::npos)
            continue;
        out.append(line).push_back('\n');
    }
    return out;
}

struct Job {
    const std::function<void()>* work = nullptr;
    Outcome outcome;
};

void* RunJob(void* argument)
{
    Job& job = *static_cast<Job*>(argument);
    try {
        // Numbers in chemistry files have a decimal point whatever the
        // user's language, which the window's locale may make a comma.
        const RDKit::Utils::LocaleSwitcher numbers;
        (*job.work)();
        job.outcome.done = true;
    } catch (const std::exception& e) {
        job.outcome.thrown = e.what();
        if (job.outcome.thrown.empty())
            job.outcome.thrown = "exception";
    } catch (...) {
        job.outcome.thrown = "exception";
    }
    return nullptr;
}

}  // namespace

Outcome Call(std::uint64_t size, const std::function<void()>& work)
{
    const std::lock_guard hold(CallLock());
    Logs& logs = CapturedLogs();
    Messages(logs.errors);
    Messages(logs.warnings);

    Job job;
    job.work = &work;
    // Where the system will not map that much, a smaller stack is tried:
    // the input may still fit in it.
    std::uint64_t bytes =
        std::min(kLargestStack, kBaseStack + std::min(size, kLargestStack / kStackPerUnit) * kStackPerUnit);
    pthread_t thread;
    bool started = false;
    std::unique_ptr<Stack> stack;
    for (; !started && bytes >= kBaseStack; bytes /= 2) {
        stack = std::make_unique<Stack>(bytes);
        if (!stack->base)
            continue;
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            break;
        started = pthread_attr_setstack(&attributes, stack->base + kGuard, stack->size - kGuard) == 0 &&
                  pthread_create(&thread, &attributes, RunJob, &job) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        job.outcome.thrown = "la mémoire manque pour lancer le calcul";
        return job.outcome;
    }
    pthread_join(thread, nullptr);
    job.outcome.errors = Messages(logs.errors);
    job.outcome.warnings = Messages(logs.warnings);
    return job.outcome;
}

std::string Reason(const Outcome& outcome)
{
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    if (!outcome.thrown.empty())
        return firstLine(outcome.thrown);
    if (!outcome.errors.empty())
        return firstLine(outcome.errors);
    return firstLine(outcome.warnings);
}

}  // namespace chem::library
