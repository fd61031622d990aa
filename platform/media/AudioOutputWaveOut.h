#pragma once
// A wave output sink that drives one QAudioOutput. An audio output has one
// volume and no balance: the louder channel sets it. The output may come
// later than the first volume: it then starts at the last volume set.

#include "audio/WaveOut.h"

#include <QPointer>

class QAudioOutput;

namespace crix {

class AudioOutputWaveOut final : public WaveOut {
public:
    explicit AudioOutputWaveOut(QAudioOutput* output = nullptr);
    void setVolume(quint16 left, quint16 right) override;
    void setOutput(QAudioOutput* output);

private:
    void apply();

    QPointer<QAudioOutput> m_output;
    float m_volume = 1.0f;
};

} // namespace crix
