#include "chem/LibraryCall.h"

#include <RDGeneral/LocaleSwitcher.h>
#include <RDGeneral/RDLog.h>

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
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
    } catch (const std::bad_alloc&) {
        // Told in words, as a file that cannot be read for want of memory
        // is, rather than as the exception's own name.
        job.outcome.thrown = "la mémoire manque";
    } catch (const std::exception& e) {
        job.outcome.thrown = e.what();
        if (job.outcome.thrown.empty())
            job.outcome.thrown = "exception";
    } catch (...) {
        job.outcome.thrown = "exception";
    }
    return nullptr;
}

// A thread of its own for one job, with a stack of `bytes`; false when none
// can be started. Where the system will not map that much, a smaller stack
// is tried: the input may still fit in it.
bool RunOnNewThread(Job& job, std::uint64_t bytes)
{
    for (; bytes >= kBaseStack; bytes /= 2) {
        const Stack stack(bytes);
        if (!stack.base)
            continue;
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return false;
        pthread_t thread;
        const bool started = pthread_attr_setstack(&attributes, stack.base + kGuard, stack.size - kGuard) == 0 &&
                             pthread_create(&thread, &attributes, RunJob, &job) == 0;
        pthread_attr_destroy(&attributes);
        if (started) {
            pthread_join(thread, nullptr);
            return true;
        }
    }
    return false;
}

// The inputs of everyday use (a SMILES, a file of a few hundred atoms) run
// on one thread kept for them with the base stack, which spares a new
// thread, and under AddressSanitizer the clearing of its shadow, at every
// call. It waits for the process's end: its state is never destroyed.
class Worker {
public:
    static Worker* Get()
    {
        static Worker* worker = [] {
            auto* made = new Worker;
            return made->Start() ? made : nullptr;
        }();
        return worker;
    }

    void Run(Job& job)
    {
        std::unique_lock hold(lock_);
        job_ = &job;
        wake_.notify_all();
        wake_.wait(hold, [&] { return job_ == nullptr; });
    }

private:
    bool Start()
    {
        stack_ = new Stack(kBaseStack);
        if (!stack_->base)
            return false;
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return false;
        pthread_t thread;
        const bool started =
            pthread_attr_setstack(&attributes, stack_->base + kGuard, stack_->size - kGuard) == 0 &&
            pthread_create(&thread, &attributes, [](void* self) -> void* { static_cast<Worker*>(self)->Loop(); return nullptr; }, this) == 0;
        pthread_attr_destroy(&attributes);
        if (started)
            pthread_detach(thread);
        return started;
    }

    [[noreturn]] void Loop()
    {
        std::unique_lock hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return job_ != nullptr; });
            RunJob(job_);
            job_ = nullptr;
            wake_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    Job* job_ = nullptr;
    Stack* stack_ = nullptr;
};

}  // namespace

Outcome Call(std::uint64_t size, const std::function<void()>& work)
{
    const std::lock_guard hold(CallLock());
    Logs& logs = CapturedLogs();
    Messages(logs.errors);
    Messages(logs.warnings);

    Job job;
    job.work = &work;
    const std::uint64_t units = std::min(size, kLargestStack / kStackPerUnit);
    bool ran = false;
    if (units * kStackPerUnit <= kBaseStack / 2) {
        if (Worker* worker = Worker::Get()) {
            worker->Run(job);
            ran = true;
        }
    }
    if (!ran)
        ran = RunOnNewThread(job, std::min(kLargestStack, kBaseStack + units * kStackPerUnit));
    if (!ran) {
        job.outcome.thrown = "la mémoire manque pour lancer le calcul";
        return job.outcome;
    }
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
