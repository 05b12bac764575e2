#pragma once

#include <string>
#include <vector>

namespace nelvo {

// Every table of the application's schema, in the order in which a new file creates them.
const std::vector<std::string>& appSchemaTableOrder();

}  // namespace nelvo
