/*
 * Turns the JSON text of a material into a Material and picks the draw effect for its blend mode.
 * The loader reads the bytes, hands them to the parser and then names the result. The parser asks
 * the same registry for the texture, so loading a material nests a second load inside the first.
 * Problems leave through Refuse as exceptions, so no half-filled material is returned.
 */
#include "engine/assets/Material.h"

#include <array>

#include "engine/assets/AssetJson.h"
#include "engine/assets/AssetRegistry.h"

namespace eng {

DrawMaterial Material::DrawEffect() const {
    if (blend == BlendMode::Additive) return {"additive", {}};
    return {};
}

Material Material::Parse(std::string_view text, std::string_view source, AssetRegistry& registry) {
    using assetjson::Refuse;
    const nlohmann::json j = assetjson::ParseObject(text, "Material", source);
    Material m;
    // Without the key the path stays empty and the texture null; an empty string is refused rather
    // than taken to mean the same.
    if (auto t = j.find("texture"); t != j.end()) {
        if (!t->is_string() || t->get<std::string>().empty())
            Refuse("Material", source, "\"texture\" is not a resource path");
        m.texturePath = t->get<std::string>();
        m.texture = registry.Load<Texture>(m.texturePath);
        if (!m.texture) Refuse("Material", source, "no image at \"" + m.texturePath + "\"");
    }
    if (auto c = j.find("color"); c != j.end() && !assetjson::ReadColor(*c, m.color))
        Refuse("Material", source, "\"color\" is not [r, g, b, a] within 0..1");
    if (auto b = j.find("blend"); b != j.end()) {
        // A value that is not a string is dumped as JSON text so the refusal can quote it: 3 is
        // reported as blend "3".
        const std::string mode = b->is_string() ? b->get<std::string>() : b->dump();
        if (mode == "alpha")
            m.blend = BlendMode::Alpha;
        else if (mode == "additive")
            m.blend = BlendMode::Additive;
        else
            Refuse("Material", source, "blend \"" + mode + "\" is neither \"alpha\" nor \"additive\"");
    }
    return m;
}

const AssetLoaderInfo& AssetLoader<Material>::Info() {
    static constexpr std::array<std::string_view, 1> kExtensions{"mat"};
    static const AssetLoaderInfo info{
        "Material", kExtensions, [](AssetRegistry& registry, const AssetFile& file) -> std::shared_ptr<void> {
            auto text = file.ReadBytes();
            if (!text) assetjson::Refuse("Material", file.path, "cannot be read");
            auto material = std::make_shared<Material>(Material::Parse(*text, file.path, registry));
            // Parse sees only the text and its source, so the name has to be set here.
            material->name = file.name;
            return material;
        }};
    return info;
}

}  // namespace eng
