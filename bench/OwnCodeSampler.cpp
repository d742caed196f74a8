#include "bench/OwnCodeSampler.h"

#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Range {
    std::uintptr_t begin, end;
};

std::vector<Range> ownRanges;  // filled before sampling starts, read-only in the handler
std::atomic<long> totalSamples{0};
std::atomic<long> ownSamples{0};

// The executable itself and the maths and C++ runtime its geometry calls count
// as its own code; libGL, the Mesa driver, X and libc (where waits happen) do not.
bool isOwnObject(const char* name) {
    if (!name || !*name) return true;  // the main program
    return std::strstr(name, "libm.so") || std::strstr(name, "libstdc++.so");
}

int collect(dl_phdr_info* info, std::size_t, void*) {
    if (!isOwnObject(info->dlpi_name)) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type == PT_LOAD && (p.p_flags & PF_X))
            ownRanges.push_back({info->dlpi_addr + p.p_vaddr, info->dlpi_addr + p.p_vaddr + p.p_memsz});
    }
    return 0;
}

void onSample(int, siginfo_t*, void* context) {
    const auto* uc = static_cast<ucontext_t*>(context);
    const auto pc = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    totalSamples.fetch_add(1, std::memory_order_relaxed);
    for (const Range& r : ownRanges)
        if (pc >= r.begin && pc < r.end) {
            ownSamples.fetch_add(1, std::memory_order_relaxed);
            return;
        }
}

}  // namespace

OwnCodeSampler::OwnCodeSampler(int intervalMicroseconds) {
    ownRanges.clear();
    dl_iterate_phdr(collect, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onSample;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGPROF, &action, nullptr);
    const pthread_t sampled = pthread_self();
    // The ticker sleeps on its own thread and interrupts the sampled one, so
    // time the sampled thread spends blocked is sampled too (as not our code).
    ticker_ = std::thread([this, sampled, intervalMicroseconds] {
        const timespec pause{0, intervalMicroseconds * 1000L};
        while (running_.load()) {
            nanosleep(&pause, nullptr);
            pthread_kill(sampled, SIGPROF);
        }
    });
}

OwnCodeSampler::~OwnCodeSampler() {
    running_ = false;
    ticker_.join();
    signal(SIGPROF, SIG_IGN);
}

void OwnCodeSampler::reset() {
    totalSamples = 0;
    ownSamples = 0;
}

double OwnCodeSampler::ownShare() const {
    const long total = totalSamples.load();
    return total ? static_cast<double>(ownSamples.load()) / total : 0;
}

long OwnCodeSampler::samples() const { return totalSamples.load(); }
