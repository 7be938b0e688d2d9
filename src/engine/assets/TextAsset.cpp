/*
 * Gives an asset's text as a view without its byte-order mark, and describes to the asset loader
 * how a TextAsset is built: the accepted extensions and a function that reads the file.
 */
#include "engine/assets/TextAsset.h"

#include <array>

#include "engine/assets/AssetLoader.h"

namespace eng {

// The view points into bytes_, so it lasts only as long as the asset; stored bytes EF BB BF 41
// read as "A".
std::string_view TextAsset::Text() const {
    std::string_view text(bytes_);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

const AssetLoaderInfo& AssetLoader<TextAsset>::Info() {
    static constexpr std::array<std::string_view, 9> kExtensions{"txt",  "json", "bytes", "csv", "xml",
                                                                 "yaml", "yml",  "html",  "htm"};
    static const AssetLoaderInfo info{"TextAsset", kExtensions,
                                      [](AssetRegistry&, const AssetFile& file) -> std::shared_ptr<void> {
                                          auto bytes = file.ReadBytes();
                                          if (!bytes) return nullptr;
                                          return std::make_shared<TextAsset>(file.name, std::move(*bytes));
                                      }};
    return info;
}

}  // namespace eng
