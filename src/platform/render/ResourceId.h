#pragma once
// Identity of meshes, textures and renderers for the GPU caches of the front end.
//
// Ids are unique for the life of the process and never reused, so a cache keyed by id can never
// mistake a new resource for a freed one. They are not part of any saved or dumped state, so the
// order in which they are handed out does not affect reproducible runs.
#include <atomic>
#include <cstdint>

namespace platform {

using ResourceId = std::uint64_t;

inline ResourceId NextResourceId() {
    static std::atomic<ResourceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
