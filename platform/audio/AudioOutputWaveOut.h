#pragma once
// A wave output sink that drives one QAudioOutput. An audio output has one
// volume and no balance: the louder channel sets it.

#include "audio/WaveOut.h"

#include <QPointer>

class QAudioOutput;

namespace crix {

class AudioOutputWaveOut final : public WaveOut {
public:
    explicit AudioOutputWaveOut(QAudioOutput* output);
    void setVolume(quint16 left, quint16 right) override;

private:
    QPointer<QAudioOutput> m_output;
};

} // namespace crix
