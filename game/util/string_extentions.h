#pragma once
// Text helpers of the kit: the two-level split that turns "1,2;3" into rows of cells, and word
// capitalisation.
#include <string>
#include <vector>

namespace KivUtils {

class StringExtentions {
 public:
  using Table = std::vector<std::vector<std::string>>;

  // First character upper case, all others lower case (letters of the Latin alphabet; other
  // characters, Chinese included, have no case and stay as they are).
  static std::string ToFirstCharUpper(const std::string& s);
  // Rows at split2, then every row (empty rows too) into cells at split1. An empty text has no rows.
  static Table Split2DArray(const std::string& s, char split1, char split2);
  // Parts at split1 first, then each part at split2.
  static Table SplitTwice(const std::string& s, char split1, char split2);
};

}  // namespace KivUtils
