// Small measuring helpers the benchmark programs share.
#pragma once

#include <vector>

/// The middle value (the upper one of an even count); 0 for none.
double median(std::vector<double> values);
/// This process's resident memory now, in kilobytes (VmRSS); 0 where it cannot be read.
long residentKilobytes();
/// This process's peak resident memory so far, in kilobytes (VmHWM); 0 where it cannot be read.
long peakResidentKilobytes();
/// Processor time of the calling thread so far, in milliseconds.
double threadCpuMilliseconds();
/// Processor time so far of this process's threads whose name starts with `prefix` (llvmpipe's
/// rasteriser threads are "llvmpipe-N"), in milliseconds, at the clock tick's resolution.
double namedThreadsCpuMilliseconds(const char* prefix);
