/*
 * Turns a type's encoded name into its bare class name: demangle first, then cut everything up to
 * the last top-level scope mark.
 */
#include "game/util/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KivUtils::detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must release it with free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces and enclosing classes: the last "::" outside template arguments.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    // Brackets shield their contents: a::Box<b::Item> becomes Box<b::Item>, not Item>.
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace KivUtils::detail
