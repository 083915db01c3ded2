/*
 * Ties an object to its watchers through a shared heap token, made at the first watch and deleted
 * by its last holder, so watchers can outlive the object.
 */
#include "foundation/Tracked.h"

#include <stdexcept>

#include "foundation/Ref.h"

namespace bramble {

Lifetime::Lifetime(const Tracked* object) {
    if (!object) return;
    // A new token starts with one holder, the object itself; this watcher is added below.
    if (!object->life.token) object->life.token = new Token;
    token = object->life.token;
    ++token->holders;
}

bool Lifetime::Watches(const Tracked* object) const { return token && object && token == object->life.token; }

void Lifetime::Release() {
    if (--token->holders == 0) delete token;
}

// Creates the token if nobody watches yet, so that later watchers find it dead.
void Tracked::Expire() { Lifetime(this).token->alive = false; }

void ThrowEmptyRef() { throw std::logic_error("Use of an empty Ref: its object is gone or was never set"); }

}  // namespace bramble
