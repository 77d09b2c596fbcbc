#pragma once

// The groundwork must not reach up to the runner.
#include "console/runner.h"
