/*
 * Builds sprites, taking each id from one atomic counter that starts at 1 and counts up.
 */
#include "engine/render/sprite.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gNextSpriteId{1};
}

Sprite::Sprite(std::string name, const SpriteAtlas* atlas, Source source, std::string data)
    : mName(std::move(name)), mAtlas(atlas), mSource(source), mData(std::move(data)),
      mId(gNextSpriteId++) {}

}  // namespace engine
