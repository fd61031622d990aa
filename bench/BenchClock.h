#pragma once
// Wall and processor time of a benchmark step, and the peak memory of the
// process. On a machine shared with other work the processor time moves
// least, so the benchmarks print both.

#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace crix::bench {

// The peak resident size so far, in MB.
inline double peakMb(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// What the process holds now, in MB.
inline double residentMb()
{
    long size = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Processor time (user and system) so far, in seconds.
inline double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
    Timing& operator+=(const Timing& o)
    {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

inline Timing operator+(Timing a, const Timing& b)
{
    return a += b;
}

// Wall time, and the processor time of this process and of the programs it
// ran and waited for (qpdf, LibreOffice) during the step.
class Stopwatch {
public:
    Stopwatch() : m_cpu(cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN)) { m_wall.start(); }
    Timing stop() const
    {
        return {double(m_wall.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN) - m_cpu};
    }

private:
    double m_cpu;
    QElapsedTimer m_wall;
};

} // namespace crix::bench
