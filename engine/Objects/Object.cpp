/*
 * Hands each object its own id from one atomic counter, so concurrent constructions cannot receive
 * the same id.
 */
#include "engine/Objects/Object.h"

namespace Engine {

namespace {
std::atomic<unsigned long long> g_nextInstanceId{1};
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : _name(std::move(name)),
      _instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

}  // namespace Engine
