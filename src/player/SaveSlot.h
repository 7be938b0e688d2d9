#pragma once
#include <optional>
#include <string>
#include <utility>

#include "app/JsonHelper.h"
#include "player/SaveStore.h"

// One saved record under one preference key, as every save manager keeps it: read on first access (absent
// or empty text: the defaults), kept in memory for the rest of the run and never re-read, written back whole
// by Save. An unreadable text is logged and kept aside (SaveStore::KeepAside), never lost.
template <class T>
class SaveSlot {
public:
    explicit SaveSlot(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    bool IsLoaded() const { return data_.has_value(); }

    T& Data() {
        if (!data_) Load();
        return *data_;
    }

    // Room for a record text of `bytes`, here and in the store, so a record saved longer later allocates nothing.
    void ReserveText(std::size_t bytes) {
        text_.reserve(bytes);
        SaveStore::ReserveText(key_, bytes);
    }

    void Save() {
        text_.clear();  // keeps its capacity: a record saved every merge allocates nothing
        JsonHelper::AppendJson(Data(), text_);
        SaveStore::WriteText(key_, text_);
    }

private:
    void Load() {
        std::string text = SaveStore::ReadText(key_);
        T record{};
        JsonHelper::RecordReport report = JsonHelper::ReadRecord(text, record);
        if (report.outcome == JsonHelper::RecordOutcome::Failed) record = T{};
        SaveStore::ReportLoad(key_, text, report);
        data_.emplace(std::move(record));
    }

    std::string key_;
    std::optional<T> data_;
    std::string text_;
};
