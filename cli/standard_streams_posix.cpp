/*
 * Hands out std::cout and std::cerr themselves; the empty Console only completes the type for
 * unique_ptr.
 */
#include <iostream>

#include "cli/standard_streams.h"

namespace quenmarch {

struct StandardStreams::Console {};

StandardStreams::StandardStreams() : out_(&std::cout), err_(&std::cerr) {}

StandardStreams::~StandardStreams() = default;

}  // namespace quenmarch
