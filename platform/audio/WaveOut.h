#pragma once
// This program's wave output volume. The volume control sets it; the
// narration binds its audio output to it. It never touches the system mixer:
// other programs on the desktop keep their volume.

#include <QtGlobal>

namespace crix {

class WaveOut {
public:
    virtual ~WaveOut();

    // Volume per channel, 0 (silent) .. 65535 (full).
    virtual void setVolume(quint16 left, quint16 right) = 0;

    // The sink volume changes go to. Until one is bound, a sink that does
    // nothing. Never null.
    static WaveOut& sink();
    // Binds a sink (not owned); nullptr goes back to the silent one. A sink
    // that is destroyed while bound unbinds itself.
    static void setSink(WaveOut* sink);
};

} // namespace crix
