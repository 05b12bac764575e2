#include "app_main.h"

namespace nelvo {

void appMain(const std::vector<std::string>& /*args*/) {}

}  // namespace nelvo
