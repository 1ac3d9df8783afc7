#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/signal.hpp"
#include "framework/save/attr_values.hpp"
#include "framework/save/save_manager.hpp"
#include "framework/save/stored_text.hpp"

// A persistent list, kept in the store as one text: the items joined with "|" (the empty list
// is the empty text). Nothing is escaped, so a text item holding "|" comes back as two items,
// and empty or blank items do not come back at all.
//
// Every mutating operation rewrites the whole text and then announces the list (write, then
// announce). Value() is the live list: a caller may edit it and call Save(). SetValue replaces
// the list and announces it without writing; the store follows at the next Save or mutation.
// Until Init the list is empty, and every operation that writes throws std::logic_error.
template <class T>
class ListAttrValue {
  public:
    using ItemType = T;

    ListAttrValue(std::string name, std::string defaultValue)
        : Name(std::move(name)), Default(std::move(defaultValue)) {}
    ListAttrValue(const ListAttrValue&) = delete;
    ListAttrValue& operator=(const ListAttrValue&) = delete;

    std::string Name;
    // The stored form read when the key is absent, "3|1|3" say.
    std::string Default;
    engine::Signal<const std::vector<T>&> onChanged;

    std::vector<T>& Value() { return m_value; }
    const std::vector<T>& Value() const { return m_value; }

    // Announces only: the stored text is unchanged until the next Save.
    void SetValue(std::vector<T> list) {
        m_value = std::move(list);
        Announce();
    }

    void Add(const T& item) {
        RequireBound();
        m_value.push_back(item);
        Save();
    }

    // Removes the first equal item, if any, and saves in every case.
    void Remove(const T& item) {
        RequireBound();
        const auto it = std::find(m_value.begin(), m_value.end(), item);
        if (it != m_value.end()) {
            m_value.erase(it);
        }
        Save();
    }

    void Clear() {
        RequireBound();
        m_value.clear();
        Save();
    }

    // Keeps the first of equal items, in their order.
    void RemoveDuplicate() {
        RequireBound();
        std::vector<T> distinct;
        distinct.reserve(m_value.size());
        for (const T& item : m_value) {
            if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) {
                distinct.push_back(item);
            }
        }
        m_value = std::move(distinct);
        Save();
    }

    // Texts compare exactly, case included.
    bool Contains(const T& item) const {
        return std::find(m_value.begin(), m_value.end(), item) != m_value.end();
    }

    // Only for integer lists: adds the item unless it is there already, in which case nothing
    // at all happens (no write, no announcement).
    void AddUnique(const T& item) requires std::is_integral_v<T> {
        RequireBound();
        if (!Contains(item)) {
            Add(item);
        }
    }

    void AddRange(std::span<const T> items) requires std::is_integral_v<T> {
        RequireBound();
        m_value.insert(m_value.end(), items.begin(), items.end());
        Save();
    }
    void AddRange(std::initializer_list<T> items) requires std::is_integral_v<T> {
        AddRange(std::span<const T>(items.begin(), items.size()));
    }

    // Writes the stored form, then announces.
    void Save() {
        SaveManager& domain = RequireBound();
        domain.SetString(Name, ToStoredText());
        Announce();
    }

    // Binds to `saveManager`, reads the stored text (Default when the key is absent), keeps the
    // items that read, and saves: the text is rewritten in the stored form and announced.
    // Blank pieces are skipped; an integer piece that is not a whole number in range is
    // dropped (never read as 0, which could name a real id). Text pieces are kept as they are,
    // blanks around them included.
    void Init(SaveManager& saveManager) {
        m_saveManager = &saveManager;
        const std::string text = saveManager.GetString(Name, Default);
        std::vector<T> items;
        for (const std::string_view piece : stored_text::Split(text, stored_text::kItemSeparator)) {
            if (stored_text::IsBlank(piece)) {
                continue;
            }
            if constexpr (std::is_integral_v<T>) {
                if (const auto item = stored_text::ParsePart<T>(piece)) {
                    items.push_back(*item);
                }
            } else {
                items.emplace_back(piece);
            }
        }
        m_value = std::move(items);
        Save();
    }

    // Announces the list without writing.
    void Refresh() { Announce(); }

    std::string ToStoredText() const {
        std::string text;
        for (std::size_t i = 0; i < m_value.size(); ++i) {
            if (i > 0) {
                text += stored_text::kItemSeparator;
            }
            stored_text::AppendPart(text, m_value[i]);
        }
        return text;
    }

    SaveManager* GetSaveManager() const { return m_saveManager; }
    bool IsBound() const { return m_saveManager != nullptr; }

  private:
    SaveManager& RequireBound() const {
        if (m_saveManager == nullptr) {
            ThrowUsedBeforeInit(Name);
        }
        return *m_saveManager;
    }

    void Announce() {
        // A copy, so that a subscriber that changes the list does not pull it from under the
        // subscribers after it.
        const std::vector<T> announced = m_value;
        onChanged.emit(announced);
    }

    SaveManager* m_saveManager = nullptr;
    std::vector<T> m_value;
};

class IntListAttrValue final : public ListAttrValue<int> {
  public:
    using ListAttrValue::ListAttrValue;
};

class StringListAttrValue final : public ListAttrValue<std::string> {
  public:
    using ListAttrValue::ListAttrValue;
};
