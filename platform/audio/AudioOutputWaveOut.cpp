/*
 * The louder channel, scaled to 0..1, sets the volume: (65535, 0) gives 1.0. Nothing is done once
 * the output is deleted.
 */
#include "audio/AudioOutputWaveOut.h"

#include <QAudioOutput>

#include <algorithm>

namespace crix {

AudioOutputWaveOut::AudioOutputWaveOut(QAudioOutput* output)
    : m_output(output)
{
}

void AudioOutputWaveOut::setVolume(quint16 left, quint16 right)
{
    if (m_output)
        m_output->setVolume(static_cast<float>(std::max(left, right)) / 65535.0f);
}

} // namespace crix
