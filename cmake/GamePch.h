// Precompiled for the rules and the screens. Only what seldom changes belongs here.
#pragma once

#include "StandardPch.h"
#include "foundation/AppWide.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Logger.h"
#include "foundation/Ref.h"
#include "foundation/Routine.h"
#include "proto/Content.h"
#include "proto/Messages.h"
#include "proto/State.h"
