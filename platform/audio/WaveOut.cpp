/*
 * Holds one process-wide pointer to the bound sink, falling back to a do-nothing sink. A bound
 * sink clears the pointer when destroyed, so sink() never returns a destroyed object.
 */
#include "audio/WaveOut.h"

namespace crix {
namespace {

class SilentWaveOut final : public WaveOut {
public:
    void setVolume(quint16, quint16) override {}
};

SilentWaveOut silentSink;
WaveOut* boundSink = nullptr;

} // namespace

WaveOut::~WaveOut()
{
    if (boundSink == this)
        boundSink = nullptr;
}

WaveOut& WaveOut::sink()
{
    return boundSink ? *boundSink : static_cast<WaveOut&>(silentSink);
}

void WaveOut::setSink(WaveOut* sink)
{
    boundSink = sink;
}

} // namespace crix
