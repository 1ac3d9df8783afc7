/*
 * Supplies the type-specific half of the persistent values: how each type is read from and written
 * to a SaveManager. ScalarAttrValue::Init calls ReadStored and passes the result to SetValue,
 * which calls WriteStored, so loading a value also rewrites it. Numbers, flags and strings map
 * directly onto the manager's calls, while date-times pass through the text format and parse
 * functions at the end.
 */
#include "framework/save/attr_values.hpp"

#include <stdexcept>

#include "framework/save/stored_text.hpp"

void ThrowUsedBeforeInit(const std::string& name) {
    throw std::logic_error("persistent value \"" + name + "\" is used before Init");
}

int IntAttrValue::ReadStored(const SaveManager& domain, const std::string& name, int defaultValue) {
    return domain.GetInt(name, defaultValue);
}

void IntAttrValue::WriteStored(const SaveManager& domain, const std::string& name, int value) {
    domain.SetInt(name, value);
}

bool BoolAttrValue::ReadStored(const SaveManager& domain, const std::string& name,
                               bool defaultValue) {
    // The default travels as 1 or 0 too, so a stored value and the fallback go through the same
    // test against 0.
    return domain.GetInt(name, defaultValue ? 1 : 0) != 0;
}

void BoolAttrValue::WriteStored(const SaveManager& domain, const std::string& name, bool value) {
    domain.SetInt(name, value ? 1 : 0);
}

float FloatAttrValue::ReadStored(const SaveManager& domain, const std::string& name,
                                 float defaultValue) {
    return domain.GetFloat(name, defaultValue);
}

void FloatAttrValue::WriteStored(const SaveManager& domain, const std::string& name, float value) {
    domain.SetFloat(name, value);
}

std::string StringAttrValue::ReadStored(const SaveManager& domain, const std::string& name,
                                        const std::string& defaultValue) {
    return domain.GetString(name, defaultValue);
}

void StringAttrValue::WriteStored(const SaveManager& domain, const std::string& name,
                                  const std::string& value) {
    domain.SetString(name, value);
}

DateTimeAttrValue::DateTimeAttrValue(std::string name, engine::DateTime defaultValue)
    : ScalarAttrValue(std::move(name), std::move(defaultValue)) {
    // The base has already set m_value to a plain DateTime{}. It is assigned directly because
    // SetValue would throw here, with no manager bound yet.
    m_value = MinValue();
}

engine::DateTime DateTimeAttrValue::MinValue() {
    engine::DateTime min;
    // Only the year and kind are set; the other fields keep DateTime's own defaults.
    min.year = 1;
    min.kind = engine::DateTimeKind::Local;
    return min;
}

engine::DateTime DateTimeAttrValue::ReadStored(const SaveManager& domain, const std::string& name,
                                               const engine::DateTime& defaultValue) {
    // Text that cannot be parsed yields defaultValue, and Init then writes that default over the
    // old text.
    return ParseStoredDateTime(domain.GetString(name, "")).value_or(defaultValue);
}

void DateTimeAttrValue::WriteStored(const SaveManager& domain, const std::string& name,
                                    const engine::DateTime& value) {
    domain.SetString(name, FormatStoredDateTime(value));
}

std::string FormatStoredDateTime(const engine::DateTime& value) {
    engine::DateTime local = value;
    // Only a value marked Utc is shifted; one of another kind is formatted with its fields as they
    // stand.
    if (local.kind == engine::DateTimeKind::Utc) {
        local = engine::to_local(engine::from_date_time(local));
    }
    // The fraction is dropped, not rounded: 12:00:00.9 is stored as 12:00:00. The value in memory
    // keeps its microseconds until the next Init reads the text back.
    local.microsecond = 0;
    // to_iso8601 always writes a six-digit fraction; the stored form keeps whole seconds.
    std::string text = engine::to_iso8601(local);
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        text.erase(dot);
    }
    return text;
}

std::optional<engine::DateTime> ParseStoredDateTime(std::string_view text) {
    text = stored_text::Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<engine::DateTime> parsed = engine::parse_iso8601(text);
    if (!parsed) {
        // Tried second because culture patterns can differ in the order of day and month, whereas
        // ISO text reads the same everywhere.
        parsed = engine::Culture::current().parse_date_time(text, engine::DateTimeKind::Local);
    }
    if (!parsed) {
        return std::nullopt;
    }
    return engine::to_local(engine::from_date_time(*parsed));
}
