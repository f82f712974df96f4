#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace orvane {

// Stored integer preferences (sound switches, graphics level, tutorial marks).
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the values out; returns false (and logs) when that failed.
    virtual bool Save() = 0;
};

// Preferences in a text file of "key=value" lines in the data folder. Changes are kept in
// memory until Save, which replaces the file atomically. A damaged or unreadable file gives
// the defaults and a log line, never a crash; the damaged file is kept aside for inspection.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

private:
    void Load();
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

}  // namespace orvane
