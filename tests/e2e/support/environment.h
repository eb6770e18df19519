// The environment a test gives the program it runs.
#pragma once
#include <string>
#include <vector>

namespace spokepad::e2e {

// Adds each NAME=value of `more` to `environment`, in place of any entry of
// the same name (the program would see the first of two).
inline void SetVariables(std::vector<std::string>& environment,
                         const std::vector<std::string>& more) {
  for (const std::string& variable : more) {
    const std::string name = variable.substr(0, variable.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(variable);
  }
}

}  // namespace spokepad::e2e
