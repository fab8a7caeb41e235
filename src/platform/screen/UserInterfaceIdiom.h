#pragma once

#include "platform/UserInterfaceIdiom.h"
