#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/signal.hpp"
#include "engine/time/date_time.hpp"
#include "framework/save/save_manager.hpp"

// Throws std::logic_error naming a persistent value that is used before its Init.
[[noreturn]] void ThrowUsedBeforeInit(const std::string& name);

// Persistent typed values: one named value of one type, bound to a save domain.
//
//   IntAttrValue Coins{"Coins", 0};
//   Coins.Init(domain);     // reads the stored value (or Default), writes it back, announces
//   Coins.SetValue(Coins.Value() + 5);   // writes at once, then announces
//
// Every assignment writes and announces, also when the value is equal to the old one.
// Subscribers of onChanged run after the write, inside the call, in subscription order.
// Until Init the value is the type's zero value (not Default); assigning before Init throws
// std::logic_error, as there is no key to write under. The bound SaveManager must outlive
// the binding.
template <class T, class Kind>
class ScalarAttrValue {
  public:
    using ValueType = T;

    ScalarAttrValue(std::string name, T defaultValue)
        : Name(std::move(name)), Default(std::move(defaultValue)) {}
    ScalarAttrValue(const ScalarAttrValue&) = delete;
    ScalarAttrValue& operator=(const ScalarAttrValue&) = delete;

    // The key is formed from Name. A computed default is set here before Init.
    std::string Name;
    T Default;
    engine::Signal<const T&> onChanged;

    const T& Value() const { return m_value; }

    void SetValue(T value) {
        SaveManager& domain = RequireBound();
        m_value = std::move(value);
        Kind::WriteStored(domain, Name, m_value);
        const T announced = m_value;
        onChanged.emit(announced);
    }

    // Binds to `saveManager` (replacing an earlier binding), reads the stored value with
    // Default as the fallback and assigns it: the store then holds it, and the subscribers
    // already registered hear it.
    void Init(SaveManager& saveManager) {
        m_saveManager = &saveManager;
        SetValue(Kind::ReadStored(saveManager, Name, Default));
    }

    // Announces the current value without reading or writing.
    void Refresh() {
        const T announced = m_value;
        onChanged.emit(announced);
    }

    SaveManager* GetSaveManager() const { return m_saveManager; }
    bool IsBound() const { return m_saveManager != nullptr; }

  protected:
    SaveManager& RequireBound() const {
        if (m_saveManager == nullptr) {
            ThrowUsedBeforeInit(Name);
        }
        return *m_saveManager;
    }

    SaveManager* m_saveManager = nullptr;
    T m_value{};
};

// Stored as an integer.
class IntAttrValue final : public ScalarAttrValue<int, IntAttrValue> {
  public:
    using ScalarAttrValue::ScalarAttrValue;

    static int ReadStored(const SaveManager& domain, const std::string& name, int defaultValue);
    static void WriteStored(const SaveManager& domain, const std::string& name, int value);
};

// Stored as the integer 1 or 0; any stored integer other than 0 reads as true.
class BoolAttrValue final : public ScalarAttrValue<bool, BoolAttrValue> {
  public:
    using ScalarAttrValue::ScalarAttrValue;

    static bool ReadStored(const SaveManager& domain, const std::string& name, bool defaultValue);
    static void WriteStored(const SaveManager& domain, const std::string& name, bool value);
};

// Stored as a float.
class FloatAttrValue final : public ScalarAttrValue<float, FloatAttrValue> {
  public:
    using ScalarAttrValue::ScalarAttrValue;

    static float ReadStored(const SaveManager& domain, const std::string& name, float defaultValue);
    static void WriteStored(const SaveManager& domain, const std::string& name, float value);
};

// Stored as text.
class StringAttrValue final : public ScalarAttrValue<std::string, StringAttrValue> {
  public:
    using ScalarAttrValue::ScalarAttrValue;

    static std::string ReadStored(const SaveManager& domain, const std::string& name,
                                  const std::string& defaultValue);
    static void WriteStored(const SaveManager& domain, const std::string& name,
                            const std::string& value);
};

// A local date and time, stored as culture-independent text (see FormatStoredDateTime), so
// that a change of the device's language or region does not change what is read back.
// Before Init the value is MinValue().
class DateTimeAttrValue final : public ScalarAttrValue<engine::DateTime, DateTimeAttrValue> {
  public:
    DateTimeAttrValue(std::string name, engine::DateTime defaultValue);

    // 0001-01-01 00:00:00, local.
    static engine::DateTime MinValue();

    static engine::DateTime ReadStored(const SaveManager& domain, const std::string& name,
                                       const engine::DateTime& defaultValue);
    static void WriteStored(const SaveManager& domain, const std::string& name,
                            const engine::DateTime& value);
};

// The stored form of a date-time: ISO 8601 local time in whole seconds,
// "2026-07-01T12:00:00". A UTC value is converted to local time first.
std::string FormatStoredDateTime(const engine::DateTime& value);

// Reads a stored date-time as local time: the ISO form first (a trailing "Z" marks UTC, which
// is converted), then the current culture's date-time pattern, which earlier versions wrote.
// Blank or unreadable text gives nullopt. The fields are taken as local wall-clock time and
// normalised through the time zone, so a time that a daylight-saving change skips reads as the
// time it names after the change.
std::optional<engine::DateTime> ParseStoredDateTime(std::string_view text);
