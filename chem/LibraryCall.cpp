#include "chem/LibraryCall.h"

#include <RDGeneral/RDLog.h>

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>

namespace chem::library {
namespace {

// RDKit's deepest recursion seen takes a few hundred bytes a level, one level
// an atom; the margin covers the sanitized builds' larger frames. The stack
// is reserved, not touched: only the pages a call reaches cost memory.
constexpr std::uint64_t kBaseStack = 64ull << 20;
constexpr std::uint64_t kStackPerUnit = 2048;
constexpr std::uint64_t kLargestStack = 64ull << 30;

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
    const std::uint64_t stack =
        std::min(kLargestStack, kBaseStack + std::min(size, kLargestStack / kStackPerUnit) * kStackPerUnit);
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = pthread_attr_init(&attributes) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attributes, static_cast<std::size_t>(stack)) == 0 &&
                  pthread_create(&thread, &attributes, RunJob, &job) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        job.outcome.thrown = "no thread could be started for the chemistry library";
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
