/*
 * Names a listener after its dynamic type unless a subclass overrides it.
 */
#include "net/transport/INetwork.h"

#include "foundation/TypeName.h"

namespace bramble {

std::string INetworkResponseListener::ClassName() const { return TypeName(typeid(*this)); }

}  // namespace bramble
