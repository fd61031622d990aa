/*
 * Keeps the last volume asked for and passes it to the QAudioOutput whenever the volume or the
 * output changes.
 */
#include "media/AudioOutputWaveOut.h"

#include <QAudioOutput>

#include <algorithm>

namespace crix {

AudioOutputWaveOut::AudioOutputWaveOut(QAudioOutput* output)
    : m_output(output)
{
}

void AudioOutputWaveOut::setVolume(quint16 left, quint16 right)
{
    // Example: left 65535 and right 0 give a volume of 1.0.
    m_volume = static_cast<float>(std::max(left, right)) / 65535.0f;
    apply();
}

void AudioOutputWaveOut::setOutput(QAudioOutput* output)
{
    m_output = output;
    apply();
}

void AudioOutputWaveOut::apply()
{
    if (m_output)
        m_output->setVolume(m_volume);
}

} // namespace crix
