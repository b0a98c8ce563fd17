/*
 * Numbers objects upward from 1 and, on destruction, clears the shared flag that each Ref tests.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : id_(NextId()), life_(std::make_shared<detail::Liveness>()) {}
int Object::NextId() { return g_nextId++; }
Object::~Object() { life_->alive = false; }

} // namespace engine
