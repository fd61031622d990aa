/*
 * Makes players through a replaceable factory held in a function-local static. An empty factory
 * falls back to the deferred player, which loads the media player only at first play.
 */
#include "audio/NarrationPlayer.h"

#include "audio/DeferredNarrationPlayer.h"

namespace crix {

namespace {
NarrationPlayer::Factory& factory()
{
    static NarrationPlayer::Factory f;
    return f;
}
} // namespace

NarrationPlayer* NarrationPlayer::create(QObject* parent)
{
    if (factory())
        return factory()(parent);
    return new DeferredNarrationPlayer(parent);
}

void NarrationPlayer::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace crix
