#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextureDecoder.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace eng {

class TemplateAsset;

// Assets by resource path: extension-less, case-sensitive, '/'-separated, relative to an asset root
// ("Config/output_json/lb_itemconfig" -> <root>/Config/output_json/lb_itemconfig.json).
//
// Lookup of Load<T>(path), first hit wins:
//  1. in-memory assets registered under the path for T (the path as given, then without its extension);
//  2. files under the roots, in root order: the path as given is tried as an extension-less path first,
//     then, if it ends in an extension, that exact file, then the path without the extension; each step
//     takes the first of T's extensions that exists ("Atlas/Item" is the .png for a Texture and the .json
//     for a SpriteAtlas). A file and a folder may share a name ("Config.bytes" beside "Config/").
//  3. TemplateAsset is served by the TemplateRegistry (code-built, per scene), never from files.
// A miss, or a file that is not a T, gives null with at most a debug line; nothing throws. Misses are not
// cached, so a later call sees files that appeared meanwhile (after Rescan) or assets registered since.
// Loaded assets are cached per file and type until ClearCache: the path with and without extension give
// the same object. Main thread only.
class AssetRegistry {
public:
    AssetRegistry() = default;
    explicit AssetRegistry(std::vector<std::filesystem::path> roots);
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    // The source assets/ folder, then the build's generated assets folder.
    static std::vector<std::filesystem::path> DefaultRoots();
    // The game's registry over DefaultRoots(); the app may add roots before the first load.
    static AssetRegistry& Main();

    // Roots are scanned on the next lookup; missing folders are skipped. Earlier roots win a tie.
    void AddRoot(std::filesystem::path root);
    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }
    // Picks up files written since the last scan (generated art, test fixtures).
    void Rescan();

    // With `why`, a null answer says there what went wrong: no such file, or the loader's reason.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, std::string* why = nullptr) {
        if constexpr (std::is_same_v<T, TemplateAsset>) {
            auto t = LoadTemplate(path);
            if (!t && why) *why = "no template at \"" + std::string(path) + "\"";
            return t;
        } else {
            return std::static_pointer_cast<T>(LoadErased(typeid(T), AssetLoader<T>::Info(), path, why));
        }
    }

    // Loads now and hands the result over on the main thread in a later frame (needs a current scene).
    // The registry must outlive the task.
    template <class T>
    Task<std::shared_ptr<T>> LoadAsync(std::string path, CancellationToken token = {}) {
        std::shared_ptr<T> asset = Load<T>(path);
        co_await NextFrame(std::move(token));
        co_return asset;
    }

    // Every T under a folder and its subfolders ("Sounds" -> "Sounds/drop", "Sounds/ui/click"), in path
    // order; files that are not a T are left out. Each asset carries its file stem as its name.
    // The folder's own namesake file ("Config.bytes" for "Config") is not under it.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        static_assert(!std::is_same_v<T, TemplateAsset>, "templates are loaded one by one");
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAllErased(typeid(T), AssetLoader<T>::Info(), folder))
            out.push_back(std::static_pointer_cast<T>(std::move(a)));
        return out;
    }

    // Any asset at the path: a file (with or without its extension), an in-memory asset or a template.
    bool Exists(std::string_view path);
    // Extension-less paths of the files and in-memory assets under a folder, sorted, without repeats.
    std::vector<std::string> List(std::string_view folder);
    // The file a path resolves to for T, if any (for modules that stream from disk, such as audio).
    template <class T>
    std::optional<std::filesystem::path> FileOf(std::string_view path) {
        return FileOfErased(AssetLoader<T>::Info(), path);
    }

    // In-memory assets (tests, generated art): found before files, under the path as given (a load of the
    // path plus an extension finds them too). Replaces an earlier one of the same type and path.
    template <class T>
    void Register(std::string path, std::shared_ptr<T> asset) {
        RegisterErased(typeid(T), std::move(path), std::static_pointer_cast<void>(std::move(asset)));
    }
    // Removes the in-memory assets of every type at the path; true if there were any.
    bool Unregister(std::string_view path);

    // Queues the image files under a folder (or the one image file at the path) for decoding on worker
    // threads, in that order after what is queued already. A Load<Texture> or Load<Sprite> of a PNG gives
    // at once a texture of the file's size whose pixels are decoded when first drawn or read (taking the
    // worker's result, or decoding there when no worker has begun it), so start-up decodes only what its
    // first frames draw. A loaded image whose pixels are still to come is queued too; images already
    // decoded or queued are skipped.
    void PrefetchTextures(std::string_view folderOrFile);

    // Forgets loaded assets (holders keep theirs); in-memory registrations stay.
    void ClearCache();
    std::size_t CachedCount() const { return cache_.size(); }

private:
    struct FileEntry {
        std::string extension;
        std::filesystem::path file;
    };
    struct MemoryEntry {
        std::type_index type;
        std::shared_ptr<void> asset;
    };

    std::shared_ptr<void> LoadErased(std::type_index type, const AssetLoaderInfo& info, std::string_view path,
                                     std::string* why);
    std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, const AssetLoaderInfo& info,
                                                     std::string_view folder);
    std::optional<std::filesystem::path> FileOfErased(const AssetLoaderInfo& info, std::string_view path);
    std::shared_ptr<TemplateAsset> LoadTemplate(std::string_view path);
    void RegisterErased(std::type_index type, std::string path, std::shared_ptr<void> asset);

    void EnsureScanned();
    // The path and the file entry that a lookup for `info` lands on, or null.
    const FileEntry* Resolve(const AssetLoaderInfo& info, std::string_view path, std::string* key);
    const FileEntry* PickEntry(const AssetLoaderInfo& info, const std::string& key, std::string_view onlyExt);
    std::shared_ptr<void> FindMemory(std::type_index type, std::string_view path) const;
    // A picture file as a texture of its size whose pixels are decoded when first drawn or read.
    std::shared_ptr<void> LoadTexture(const AssetFile& file);
    std::shared_ptr<void> LoadFile(std::type_index type, const AssetLoaderInfo& info, const std::string& key,
                                   const FileEntry& entry, std::string* why = nullptr);

    std::vector<std::filesystem::path> roots_;
    bool scanned_ = false;
    std::map<std::string, std::vector<FileEntry>, std::less<>> files_;
    std::map<std::string, std::vector<MemoryEntry>, std::less<>> memory_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::unique_ptr<TextureDecoder> decoder_;                                  // made by the first prefetch
    std::map<std::string, std::shared_ptr<TextureDecoder::Job>> prefetched_;  // image file -> its decoding
};

}  // namespace eng
