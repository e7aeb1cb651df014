#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/ui/core/t_image.h"
#include "src/ui/text/t_text.h"

namespace quarn {

/// One picture of a rich text.
struct RichTextPicItem {
  int index = 0;  ///< Of its placeholder in the displayed text, in UTF-16 units.
  std::string spriteName;
  float picSize = 0;  ///< The side of its square; 0 when the placeholder was cut off.
  Vector3 startPos;   ///< The lower left corner of that square, in the text's local space.
  int offsetY = 0;

  std::string ToString() const;
};

/// A text with small pictures in its lines. In `richText`, "≙coin≙" is the sprite "coin", "≙coin,-4≙" the
/// same 4 units lower, and "≙≙" one "≙". A tag that is never closed hides the rest of the text.
///
/// Each tag is drawn as an ideographic space with a child image over it. Every mesh fill replaces `text` by
/// what is displayed.
class RichText : public TText {
 public:
  static constexpr char16_t CHAR = u'≙';

  std::vector<RichTextPicItem> picInfos;  ///< Of the text that was decoded last.
  std::vector<Ref<TImage>> images;        ///< Made on demand; those to spare are switched off.

  const std::string& GetRichText() const { return richText; }
  virtual void SetRichText(const std::string& value) { ChangeMeshInput(richText, value); }

  /// Gives the text to display, and refills `picInfos`.
  virtual std::string DecodePic(std::string_view s) { return DecodeTags(s, FontSize(), picInfos); }

  /// The work of `DecodePic`. Takes time in proportion to the length.
  static std::string DecodeTags(std::string_view s, int fontSize, std::vector<RichTextPicItem>& pictures);

  void AfterUpdate() override;

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  void LocatePictures(const VertexStream& stream);
  TImage& NewImage() const;
  void Place(TImage& image, const RichTextPicItem& picture) const;

  std::string richText;
  std::vector<RichTextPicItem> drawnPictures;  ///< Of the mesh: measuring another text refills `picInfos`.
  bool isNeedRebuild = false;
};

}  // namespace quarn
