#include "probe_sandbox.h"

bool EnterStoreSandbox() { return true; }
