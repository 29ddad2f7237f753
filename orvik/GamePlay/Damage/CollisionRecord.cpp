/*
 * Copies the contacts, impulse and velocity of an engine collision into a plain record of values.
 */
#include "orvik/GamePlay/Damage/CollisionRecord.h"

#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"

namespace Orvik {

CollisionRecord CollisionRecord::FromCollision(const Engine::Collision& collision) {
    CollisionRecord record;
    record.contacts.reserve(collision.Contacts().size());
    for (const auto& c : collision.Contacts()) record.contacts.push_back({c.point, c.normal});
    record.impulse = collision.Impulse();
    record.relativeVelocity = collision.RelativeVelocity();
    // Against something without a body the defaults stand, so a mass of 0 there means none was
    // read.
    if (Engine::Rigidbody* other = collision.GetRigidbody()) {
        record.otherHasBody = true;
        record.otherIsKinematic = other->IsKinematic();
        record.otherMass = other->Mass();
    }
    return record;
}

}  // namespace Orvik
