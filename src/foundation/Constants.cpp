#include "foundation/Constants.h"

namespace bramble::Constants {

const char CLIENT_SALT[] = BRAMBLE_CLIENT_SALT;

}  // namespace bramble::Constants
