#pragma once

#include <string>
#include <vector>

#include "src/ui/core/t_image.h"

namespace quarn {

/// A development aid that makes a mask of a territory picture: white with the picture's alpha, but black for
/// 200 pixels before and 199 after every pixel that is opaque white. "a/b.png" gives "a/b_mask.png". It
/// writes files where its template says, so scripts can neither name the class nor reach its members.
class MapGenerator : public Component {
 public:
  Ref<TImage> image;
  std::string path;  ///< The picture's file.

  // Carried by templates, and not read.
  std::vector<std::vector<Color>> texColor;
  int texWidth = 0;
  int texHeight = 0;

  void Convert();

  /// The routine behind `Convert`. It reads `path`, whatever it is given.
  Routine ReadPng(std::string filePath);
};

}  // namespace quarn
