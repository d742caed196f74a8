/*
 * Takes the benchmarks' figures from Linux's /proc files and the thread clock, and reduces lists
 * of timings to a median. Memory and processor totals are running values, so a caller measures a
 * stretch of work by subtracting an earlier reading.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <sstream>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The field includes its colon. For "VmRSS:  1234 kB", atol skips the blanks and stops at the
// unit, giving 1234.
long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = field;
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return 0;
}

}  // namespace

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Four values give index 2, the third smallest.
    return values.empty() ? 0 : values[values.size() / 2];
}

long residentKilobytes() { return statusKilobytes("VmRSS:"); }

long peakResidentKilobytes() { return statusKilobytes("VmHWM:"); }

double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double namedThreadsCpuMilliseconds(const char* prefix) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    const std::string wanted = prefix;
    double total = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const std::string dir = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream comm(dir + "/comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind(wanted, 0) != 0) continue;
        std::ifstream stat(dir + "/stat");
        std::string line;
        // A thread may end between the listing and these reads; it is then skipped.
        if (!std::getline(stat, line)) continue;
        // After the name in parentheses: state, then fields 4 to 13; user and system time follow.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        // Counting from the state at 0, user time is at 11 and system time at 12, both in clock
        // ticks: at 100 ticks a second, 250 ticks make 2500 ms.
        std::string field;
        long user = 0, system = 0;
        for (int i = 0; i < 13 && fields >> field; ++i) {
            if (i == 11) user = std::atol(field.c_str());
            if (i == 12) system = std::atol(field.c_str());
        }
        total += (user + system) * 1000.0 / sysconf(_SC_CLK_TCK);
    }
    closedir(tasks);
    return total;
}
