#pragma once

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/signal.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/save_manager.hpp"
#include "framework/save/stored_text.hpp"

// Thrown by a dictionary's Add for a key it holds already; the dictionary and the store are
// left as they were.
class DuplicateKeyError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// A persistent dictionary, kept in the store as one text: "key:value" entries joined with "|"
// (the empty dictionary is the empty text). Entries keep the order in which their keys were
// first added, so the text and every iteration are the same from run to run. Nothing is
// escaped: a text key or value holding "|" or ":" does not come back as it was.
//
// Each mutation announces first and writes second: onValueChanged (Add, Set, AddValueByKey)
// or onDictChanged (Remove, Clear) runs while the store still holds the old text. Save writes
// without announcing. Mutations before Init throw std::logic_error, as there is no key yet.
template <class K, class V>
class DictAttrValue {
  public:
    using KeyType = K;
    using MappedType = V;
    using Entry = std::pair<K, V>;

    DictAttrValue(std::string name, std::string defaultValue)
        : Name(std::move(name)), Default(std::move(defaultValue)) {}
    DictAttrValue(const DictAttrValue&) = delete;
    DictAttrValue& operator=(const DictAttrValue&) = delete;

    std::string Name;
    // The stored form read when the key is absent, "1:2|8:9" say.
    std::string Default;
    engine::Signal<> onDictChanged;
    engine::Signal<const K&> onValueChanged;

    bool IsEmpty() const { return m_dict.empty(); }
    std::size_t Count() const { return m_dict.size(); }

    // Throws DuplicateKeyError, before anything changes, when `key` is present.
    void Add(const K& key, const V& value) {
        RequireBound();
        if (Find(key) != m_dict.end()) {
            throw DuplicateKeyError("dictionary \"" + Name + "\" already holds the key " +
                                    KeyText(key));
        }
        m_dict.emplace_back(key, value);
        AnnounceValue(key);
        Save();
    }

    // Inserts or replaces; a replaced entry keeps its place.
    void Set(const K& key, const V& value) {
        RequireBound();
        if (const auto it = Find(key); it != m_dict.end()) {
            it->second = value;
        } else {
            m_dict.emplace_back(key, value);
        }
        AnnounceValue(key);
        Save();
    }

    V Get(const K& key, const V& defaultValue) const {
        const auto it = Find(key);
        return it == m_dict.end() ? defaultValue : it->second;
    }

    bool Contains(const K& key) const { return Find(key) != m_dict.end(); }

    // Announces and writes also when the key is absent.
    void Remove(const K& key) {
        RequireBound();
        if (const auto it = Find(key); it != m_dict.end()) {
            m_dict.erase(it);
        }
        onDictChanged.emit();
        Save();
    }

    void Clear() {
        RequireBound();
        m_dict.clear();
        onDictChanged.emit();
        Save();
    }

    // Only where the value is an integer: adds `amount` to the key's value (wrapping on
    // overflow), inserting the key with `amount` when it is absent.
    void AddValueByKey(const K& key, int amount) requires std::is_same_v<V, int> {
        RequireBound();
        if (const auto it = Find(key); it != m_dict.end()) {
            it->second = static_cast<int>(static_cast<std::uint32_t>(it->second) +
                                          static_cast<std::uint32_t>(amount));
        } else {
            m_dict.emplace_back(key, amount);
        }
        AnnounceValue(key);
        Save();
    }
    void AddOneByKey(const K& key) requires std::is_same_v<V, int> { AddValueByKey(key, 1); }

    // Live views in entry order: a view kept across a change shows the dictionary as it is
    // now (iterators taken before a change are not to be used after it).
    auto GetKeys() const { return std::views::keys(m_dict); }
    auto GetValues() const { return std::views::values(m_dict); }
    // The live entries in order.
    const std::vector<Entry>& Entries() const { return m_dict; }

    // Writes the stored form; announces nothing.
    void Save() {
        SaveManager& domain = RequireBound();
        domain.SetString(Name, ToStoredText());
    }

    // Binds to `saveManager`, refills the dictionary from the stored text (Default when the
    // key is absent) and saves, announcing nothing. Blank pieces, pieces that do not split at
    // ":" into exactly two parts and parts that do not read are dropped. Integer parts are whole
    // numbers in range with blanks around them allowed; text parts are trimmed. When two
    // entries read to the same key the first one wins and the later ones are dropped, so that
    // a load never fails. The rewrite at the end removes what was dropped.
    void Init(SaveManager& saveManager) {
        m_saveManager = &saveManager;
        m_dict.clear();
        const std::string text = saveManager.GetString(Name, Default);
        for (const std::string_view piece : stored_text::Split(text, stored_text::kItemSeparator)) {
            if (stored_text::IsBlank(piece)) {
                continue;
            }
            const auto parts = stored_text::Split(piece, stored_text::kKeyValueSeparator);
            if (parts.size() != 2) {
                continue;
            }
            auto key = stored_text::ParsePart<K>(parts[0]);
            auto value = stored_text::ParsePart<V>(parts[1]);
            if (!key || !value || Find(*key) != m_dict.end()) {
                continue;
            }
            m_dict.emplace_back(std::move(*key), std::move(*value));
        }
        Save();
    }

    std::string ToStoredText() const {
        std::string text;
        for (std::size_t i = 0; i < m_dict.size(); ++i) {
            if (i > 0) {
                text += stored_text::kItemSeparator;
            }
            stored_text::AppendPart(text, m_dict[i].first);
            text += stored_text::kKeyValueSeparator;
            stored_text::AppendPart(text, m_dict[i].second);
        }
        return text;
    }

    SaveManager* GetSaveManager() const { return m_saveManager; }
    bool IsBound() const { return m_saveManager != nullptr; }

  private:
    using Iterator = typename std::vector<Entry>::iterator;
    using ConstIterator = typename std::vector<Entry>::const_iterator;

    Iterator Find(const K& key) {
        return std::find_if(m_dict.begin(), m_dict.end(),
                            [&](const Entry& entry) { return entry.first == key; });
    }
    ConstIterator Find(const K& key) const {
        return std::find_if(m_dict.begin(), m_dict.end(),
                            [&](const Entry& entry) { return entry.first == key; });
    }

    SaveManager& RequireBound() const {
        if (m_saveManager == nullptr) {
            ThrowUsedBeforeInit(Name);
        }
        return *m_saveManager;
    }

    void AnnounceValue(const K& key) {
        const K announced = key;
        onValueChanged.emit(announced);
    }

    static std::string KeyText(const K& key) {
        std::string text;
        stored_text::AppendPart(text, key);
        return text;
    }

    SaveManager* m_saveManager = nullptr;
    std::vector<Entry> m_dict;
};

class IntDictAttrValue final : public DictAttrValue<int, int> {
  public:
    using DictAttrValue::DictAttrValue;
};

class LongDictAttrValue final : public DictAttrValue<std::int64_t, int> {
  public:
    using DictAttrValue::DictAttrValue;
};

class StringIntDictAttrValue final : public DictAttrValue<std::string, int> {
  public:
    using DictAttrValue::DictAttrValue;
};

class IntStringDictAttrValue final : public DictAttrValue<int, std::string> {
  public:
    using DictAttrValue::DictAttrValue;
};

class LongStringDictAttrValue final : public DictAttrValue<std::int64_t, std::string> {
  public:
    using DictAttrValue::DictAttrValue;
};

class StringStringDictAttrValue final : public DictAttrValue<std::string, std::string> {
  public:
    using DictAttrValue::DictAttrValue;
};
