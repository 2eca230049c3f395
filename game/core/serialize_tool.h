#pragma once
// Copying values between plain records by field name, and two-level arrays written as delimited
// text ("1,2;3"). Records take part by listing their persisted fields once, in stored order:
//
//   struct Pet {
//     static constexpr const char* kFullTypeName = "Farm.Pet";   // namespace, a point, the type
//     int32_t age = 0;
//     static constexpr auto SerializeFields() { return std::tuple{MakeField("age", &Pet::age)}; }
//   };
//
// The same list drives the save format (SaveManager) and the copies below, so a field added to a
// record is stored and copied as soon as it is listed.
#include <charconv>
#include <concepts>
#include <cstring>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/float_text.h"
#include "game/util/record_fields.h"
#include "game/util/string_extentions.h"

template <class T, class M>
using SerializeField = KivUtils::RecordField<T, M>;

template <class T, class M>
constexpr SerializeField<T, M> MakeField(const char* name, M T::*member) {
  return KivUtils::MakeRecordField(name, member);
}

template <class T>
concept SerializableRecord = requires { T::SerializeFields(); };

// Calls f(field) for every listed field of T, in stored order.
template <SerializableRecord T, class F>
void ForEachField(F&& f) {
  KivUtils::ForEachRecordField(T::SerializeFields(), std::forward<F>(f));
}

// The full type name of a record: namespace, a point and the type name, or the bare name for a
// type outside any namespace. A type may state it (`kFullTypeName`), which keeps stored keys stable
// if the C++ type is ever renamed; otherwise the compiler's name is used.
template <class T>
std::string FullTypeName() {
  if constexpr (requires { T::kFullTypeName; }) {
    return T::kFullTypeName;
  } else {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                               std::free);
    const std::string name = status == 0 && raw ? raw.get() : typeid(T).name();
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (name.compare(i, 2, "::") == 0) {
        dotted += '.';
        ++i;
      } else {
        dotted += name[i];
      }
    }
    return dotted;
  }
}

class SerializeTool {
 public:
  template <class T>
  using ConvertToStringDelegate = std::function<std::string(const T&)>;
  template <class T>
  using ConvertToObjectDelegate = std::function<T(const std::string&)>;

  // A new TOut whose fields take the values of the same-named fields of tIn. Fields are copied
  // only where both records list a field of that name with the same type.
  template <SerializableRecord TIn, SerializableRecord TOut>
  static TOut CloneObject(const TIn& tIn) {
    TOut out{};
    CopyMatching(tIn, out);
    return out;
  }

  // As CloneObject, into an existing record; nothing happens when either is missing.
  template <SerializableRecord TIn, SerializableRecord TOut>
  static void CopyObjectFields(const TIn* input, TOut* output) {
    if (input == nullptr || output == nullptr) return;
    CopyMatching(*input, *output);
  }

  // Elements joined by split0 within a row, rows joined by split1, nothing after the last.
  template <class T>
  static std::string Save2DToString(const std::vector<std::vector<T>>& array2d,
                                    const ConvertToStringDelegate<T>& converter, char split0, char split1) {
    std::string text;
    for (std::size_t r = 0; r < array2d.size(); ++r) {
      if (r > 0) text += split1;
      for (std::size_t c = 0; c < array2d[r].size(); ++c) {
        if (c > 0) text += split0;
        text += converter ? converter(array2d[r][c]) : DefaultText(array2d[r][c]);
      }
    }
    return text;
  }

  // Rows at split1, elements at split0; each element is converter(text), or T's default value
  // when no converter is given.
  template <class T>
  static std::vector<std::vector<T>> Load2DFromString(const std::string& array2dStr,
                                                      const ConvertToObjectDelegate<T>& converter, char split0,
                                                      char split1) {
    std::vector<std::vector<T>> rows;
    for (const auto& cells : KivUtils::StringExtentions::Split2DArray(array2dStr, split0, split1)) {
      std::vector<T>& row = rows.emplace_back();
      row.reserve(cells.size());
      for (const std::string& cell : cells) row.push_back(converter ? converter(cell) : T{});
    }
    return rows;
  }

 private:
  template <class TIn, class TOut>
  static void CopyMatching(const TIn& in, TOut& out) {
    ForEachField<TOut>([&](const auto& outField) {
      ForEachField<TIn>([&](const auto& inField) {
        using OutMember = typename std::decay_t<decltype(outField)>::Member;
        using InMember = typename std::decay_t<decltype(inField)>::Member;
        if constexpr (std::is_same_v<OutMember, InMember>) {
          if (std::strcmp(outField.name, inField.name) == 0) out.*(outField.member) = in.*(inField.member);
        }
      });
    });
  }

  template <class T>
  static std::string DefaultText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      return engine::ShortestFloatText(value);  // shortest text that reads back
    } else if constexpr (std::is_arithmetic_v<T>) {
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
      return ec == std::errc{} ? std::string(buffer, end) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      return std::to_string(value);
    }
  }
};
