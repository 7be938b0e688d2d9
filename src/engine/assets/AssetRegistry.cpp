/*
 * Turns resource paths into shared assets. A lazy scan of the roots fills a map from
 * extension-less path to the files found there; a load tries in-memory assets first, then picks a
 * file from that map and runs the type's loader, keeping the result in a cache keyed by type and
 * file. Textures bypass their loader so that pixel decoding can be put off and shared with the
 * prefetch jobs. Changing the roots only clears a flag, and the next scan empties the map, so
 * pointers to its entries must not be kept across one.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFolders.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/TemplateRegistry.h"

namespace eng {
namespace {

// Position of the extension's dot in the last segment of a path, or npos. A leading dot is no extension.
std::size_t ExtensionDot(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // The dot must lie past the segment's first character and have something after it. For "a.b/c"
    // start is 4 and dot is 1, so there is none; "x/.png" (both 2) and "x/a." have none either.
    if (dot == std::string_view::npos || dot <= start || dot + 1 >= path.size()) return std::string_view::npos;
    return dot;
}

// The result is a view into the argument, so the argument must outlive it. Callers compare sizes
// to learn whether anything was cut off.
std::string_view StripExtension(std::string_view path) {
    std::size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

std::string_view LastSegment(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Sounds", "Sounds/" and "" all name a folder; the result ends in '/' unless it is the whole registry.
std::string FolderPrefix(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // The closing slash keeps "Sounds" from also matching "Sounds2/drop".
    return folder.empty() ? std::string{} : std::string(folder) + "/";
}

bool Hidden(const std::filesystem::path& p) {
    std::string name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

void Miss(std::string_view path, const char* type) {
    Log::Debug(std::string("AssetRegistry: no ") + type + " at \"" + std::string(path) + "\"");
}

}  // namespace

std::optional<std::string> AssetFile::ReadBytes() const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The buffer copied whole: a character at a time, the start-up's tables took milliseconds.
    std::ostringstream bytes;
    // An empty file inserts nothing, which sets the fail bit on bytes and not on in, so it comes
    // back as an empty string rather than as none.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

// Compares exactly, so the caller lowers the extension first, as Resolve does.
bool AssetLoaderInfo::Accepts(std::string_view extension) const {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

AssetRegistry::AssetRegistry(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::vector<std::filesystem::path> AssetRegistry::DefaultRoots() {
    return {std::filesystem::path(PLUMORA_SOURCE_ASSETS), std::filesystem::path(PLUMORA_BUILD_ASSETS)};
}

AssetRegistry& AssetRegistry::Main() {
    static AssetRegistry registry(DefaultRoots());
    return registry;
}

void AssetRegistry::AddRoot(std::filesystem::path root) {
    roots_.push_back(std::move(root));
    scanned_ = false;
}

void AssetRegistry::SetRoots(std::vector<std::filesystem::path> roots) {
    roots_ = std::move(roots);
    scanned_ = false;
}

void AssetRegistry::Rescan() { scanned_ = false; }

void AssetRegistry::EnsureScanned() {
    if (scanned_) return;
    // Set before the walk, so a root that is missing or stops early is not tried again on each
    // lookup, only after Rescan or a change of roots.
    scanned_ = true;
    files_.clear();
    namespace fs = std::filesystem;
    for (const fs::path& root : roots_) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        // The status checks in the body share ec with the walk, but increment resets it before the
        // condition is tested. One unreadable entry is therefore skipped, while a failed step ends
        // this root.
        for (; !ec && it != end; it.increment(ec)) {
            const fs::directory_entry& e = *it;
            if (Hidden(e.path())) {
                // Hidden looks at the last name only. Without this the walk would descend, and
                // files inside a dot folder would be listed under their own ordinary names.
                if (e.is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            if (!e.is_regular_file(ec)) continue;
            // The generic form uses '/' on every platform. "<root>/Sounds/ui/click.WAV" becomes
            // "Sounds/ui/click.WAV", filed under the key "Sounds/ui/click" with extension "wav".
            std::string rel = e.path().lexically_relative(root).generic_string();
            std::size_t dot = ExtensionDot(rel);
            if (dot == std::string::npos) continue;  // resources always carry a type extension
            std::string key = rel.substr(0, dot);
            std::string ext = Ascii::Lower(std::string_view(rel).substr(dot + 1));
            auto& entries = files_[key];
            // Same path and extension under two roots: the earlier root wins.
            bool taken =
                std::any_of(entries.begin(), entries.end(), [&](const FileEntry& f) { return f.extension == ext; });
            if (!taken) entries.push_back(FileEntry{ext, e.path()});
        }
        if (ec) Log::Warning("AssetRegistry: scanning " + root.string() + " stopped: " + ec.message());
    }
}

// The loader's extensions drive the outer loop, so their order decides and not the order of the
// scan: with a.jpg and a.png side by side, a Texture gets the png. It does not scan, so callers go
// through EnsureScanned or List first.
const AssetRegistry::FileEntry* AssetRegistry::PickEntry(const AssetLoaderInfo& info, const std::string& key,
                                                         std::string_view onlyExt) {
    auto it = files_.find(key);
    if (it == files_.end()) return nullptr;
    for (std::string_view ext : info.extensions) {
        if (!onlyExt.empty() && ext != onlyExt) continue;
        for (const FileEntry& f : it->second)
            if (f.extension == ext) return &f;
    }
    return nullptr;
}

const AssetRegistry::FileEntry* AssetRegistry::Resolve(const AssetLoaderInfo& info, std::string_view path,
                                                       std::string* key) {
    EnsureScanned();
    // The whole path goes first because names may hold dots: for a file "icons/a.b.png" the path
    // "icons/a.b" is already the key, and ".b" must not be taken for an extension.
    std::string asGiven(path);
    if (const FileEntry* f = PickEntry(info, asGiven, {})) {
        *key = asGiven;
        return f;
    }
    std::size_t dot = ExtensionDot(path);
    if (dot == std::string_view::npos) return nullptr;
    std::string stem(path.substr(0, dot));
    std::string ext = Ascii::Lower(path.substr(dot + 1));
    // Given "icons/a.jpg", the jpg is taken even if a.png exists. If there is no such jpg, the
    // next line accepts any extension of the type, so the png still answers.
    const FileEntry* f = info.Accepts(ext) ? PickEntry(info, stem, ext) : nullptr;
    if (!f) f = PickEntry(info, stem, {});
    if (f) *key = stem;
    return f;
}

std::shared_ptr<void> AssetRegistry::FindMemory(std::type_index type, std::string_view path) const {
    auto find = [&](std::string_view p) -> std::shared_ptr<void> {
        auto it = memory_.find(p);
        if (it == memory_.end()) return nullptr;
        for (const MemoryEntry& m : it->second)
            if (m.type == type) return m.asset;
        return nullptr;
    };
    // An asset of another type at the full path does not end the search; the stem is still tried.
    if (auto a = find(path)) return a;
    std::string_view stem = StripExtension(path);
    return stem.size() != path.size() ? find(stem) : nullptr;
}

std::shared_ptr<void> AssetRegistry::LoadFile(std::type_index type, const AssetLoaderInfo& info, const std::string& key,
                                              const FileEntry& entry, std::string* why) {
    // Keyed by the file and not by the path asked for, so different spellings share one object.
    // The type is part of the key because one image can be cached both as a Texture and as a
    // Sprite.
    auto cacheKey = std::make_pair(type, entry.file.string());
    if (auto it = cache_.find(cacheKey); it != cache_.end()) return it->second;
    AssetFile file{key, std::string(LastSegment(key)), entry.extension, entry.file};
    std::shared_ptr<void> asset;
    try {
        // The Sprite loader calls back into the registry for its Texture, so this method can be
        // entered again before the outer asset is stored. The entry reference survives that, since
        // no new scan starts while scanned_ is set.
        asset = type == typeid(Texture) ? LoadTexture(file) : info.load(*this, file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("AssetRegistry: loading ") + info.typeName + " \"" + key + "\" failed: " + e.what());
        if (why) *why = e.what();
        return nullptr;
    }
    if (asset)
        cache_.emplace(std::move(cacheKey), asset);
    else if (why)
        *why = "\"" + key + "\" is not a " + std::string(info.typeName);
    return asset;
}

std::shared_ptr<void> AssetRegistry::LoadTexture(const AssetFile& file) {
    const std::string where = file.file.string();
    auto queued = prefetched_.find(where);
    std::optional<ImageCodec::Size> size = ImageCodec::PngSize(file.file);
    if (!size) {
        // Not a picture whose size the file states up front: decoded now, as any other asset is loaded.
        if (queued == prefetched_.end()) return ImageCodec::DecodeFile(file.file, file.name);
        // Uses the queued job's result instead of decoding twice. The job is dropped afterwards:
        // the texture is complete, and a job still listed would make PrefetchTextures queue it
        // again.
        std::shared_ptr<Texture> decoded = TextureDecoder::Take(*queued->second);
        prefetched_.erase(queued);
        return decoded;
    }
    // Layout needs only the size; the pixels come when the texture is first drawn or read.
    if (queued == prefetched_.end())
        queued = prefetched_.emplace(where, TextureDecoder::Defer(file.file, file.name)).first;
    auto texture = std::make_shared<Texture>();
    texture->name = file.name;
    texture->width = size->width;
    texture->height = size->height;
    // The job stays in prefetched_, where a later PrefetchTextures finds it and hands it to the
    // workers.
    texture->DeferPixels(queued->second);
    return texture;
}

std::shared_ptr<void> AssetRegistry::LoadErased(std::type_index type, const AssetLoaderInfo& info,
                                                std::string_view path, std::string* why) {
    if (path.empty()) {
        if (why) *why = "an empty path";
        return nullptr;
    }
    // Comes before Resolve, so an in-memory hit needs no scan of the disk.
    if (auto m = FindMemory(type, path)) return m;
    std::string key;
    const FileEntry* entry = Resolve(info, path, &key);
    if (!entry) {
        Miss(path, info.typeName);
        if (why) *why = "no " + std::string(info.typeName) + " at \"" + std::string(path) + "\"";
        return nullptr;
    }
    auto asset = LoadFile(type, info, key, *entry, why);
    if (!asset) Miss(path, info.typeName);
    return asset;
}

std::vector<std::shared_ptr<void>> AssetRegistry::LoadAllErased(std::type_index type, const AssetLoaderInfo& info,
                                                                std::string_view folder) {
    std::vector<std::shared_ptr<void>> out;
    // List has scanned by now and returns its own strings, so loaders may call back into the
    // registry during the loop. A path both on disk and in memory appears once, and the in-memory
    // asset wins.
    for (const std::string& path : List(folder)) {
        if (auto m = FindMemory(type, path)) {
            out.push_back(std::move(m));
            continue;
        }
        if (const FileEntry* entry = PickEntry(info, path, {}))
            if (auto a = LoadFile(type, info, path, *entry)) out.push_back(std::move(a));
    }
    return out;
}

// Looks at files alone; an in-memory asset at the path neither answers nor hides the file.
std::optional<std::filesystem::path> AssetRegistry::FileOfErased(const AssetLoaderInfo& info, std::string_view path) {
    std::string key;
    if (const FileEntry* f = Resolve(info, path, &key)) return f->file;
    return std::nullopt;
}

std::shared_ptr<TemplateAsset> AssetRegistry::LoadTemplate(std::string_view path) {
    if (path.empty()) return nullptr;
    TemplateRegistry& templates = TemplateRegistry::Instance();
    // The full path goes first, so a template with a dot in its name is found before the rest is
    // cut off.
    if (templates.Has(path)) return templates.Load(path);
    return templates.Load(StripExtension(path));
}

void AssetRegistry::RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    ENG_ASSERT(!path.empty() && "an in-memory asset needs a path");
    auto& entries = memory_[std::move(path)];
    // Replacing in place keeps at most one entry per type at a path, which FindMemory relies on
    // when it returns the first match.
    for (MemoryEntry& m : entries)
        if (m.type == type) {
            m.asset = std::move(asset);
            return;
        }
    entries.push_back(MemoryEntry{type, std::move(asset)});
}

bool AssetRegistry::Unregister(std::string_view path) {
    // Exact path only: unlike a load, this does not try the path without its extension.
    auto it = memory_.find(path);
    if (it == memory_.end()) return false;
    memory_.erase(it);
    return true;
}

bool AssetRegistry::Exists(std::string_view path) {
    if (path.empty()) return false;
    EnsureScanned();
    std::string_view stem = StripExtension(path);
    if (memory_.find(path) != memory_.end() || memory_.find(stem) != memory_.end()) return true;
    if (files_.find(path) != files_.end()) return true;
    // The extension is dropped without being compared, in line with the last step of Resolve: with
    // only Atlas/Item.json on disk, "Atlas/Item.png" exists too.
    if (stem.size() != path.size()) {
        auto it = files_.find(stem);
        if (it != files_.end()) return true;
    }
    TemplateRegistry& templates = TemplateRegistry::Instance();
    return templates.Has(path) || templates.Has(stem);
}

std::vector<std::string> AssetRegistry::List(std::string_view folder) {
    EnsureScanned();
    std::string prefix = FolderPrefix(folder);
    std::vector<std::string> out;
    auto collect = [&](const auto& map) {
        // Keys sharing a prefix are neighbours in the sorted map, so the walk stops at the first
        // that differs. "Sounds" sorts before "Sounds/" and is left out; an empty prefix matches
        // every key.
        for (auto it = map.lower_bound(prefix); it != map.end() && it->first.starts_with(prefix); ++it)
            out.push_back(it->first);
    };
    collect(files_);
    collect(memory_);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void AssetRegistry::PrefetchTextures(std::string_view folderOrFile) {
    const AssetLoaderInfo& info = AssetLoader<Texture>::Info();
    std::vector<std::string> paths = List(folderOrFile);
    // Nothing lies under the path, so it is tried as the key of a single image.
    if (paths.empty()) paths.emplace_back(folderOrFile);
    for (const std::string& path : paths) {
        if (FindMemory(typeid(Texture), path)) continue;
        const FileEntry* entry = PickEntry(info, path, {});
        if (!entry) continue;
        std::string file = entry->file.string();
        auto known = prefetched_.find(file);
        // Cached without a job means the image was decoded whole when loaded, so nothing is left
        // to queue.
        if (known == prefetched_.end() && cache_.contains({typeid(Texture), file})) continue;
        if (!decoder_) decoder_ = std::make_unique<TextureDecoder>(TextureDecoder::DefaultWorkers());
        if (known != prefetched_.end()) {
            // Loaded already, its pixels still to come: decoded in the background from now on.
            decoder_->Queue(known->second);
            continue;
        }
        // The stem as the name, as a load would give it.
        prefetched_.emplace(file, decoder_->Add(entry->file, std::string(LastSegment(path))));
    }
}

void AssetRegistry::ClearCache() {
    // Both go together. If the jobs alone were dropped, PrefetchTextures would take a cached
    // texture with pending pixels for a decoded one; if they alone stayed, a reload would reuse an
    // old job.
    cache_.clear();
    prefetched_.clear();
}

}  // namespace eng
