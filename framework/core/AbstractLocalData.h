#pragma once
// Base of settings objects kept as indented JSON text in the persistent preference store, with
// defaults stored on first use.
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace rkFW {

/// `T` derives from AbstractLocalData<T>, has a public parameterless constructor, converts to and
/// from JSON (NLOHMANN_DEFINE_TYPE_INTRUSIVE over its public data members, or to_json/from_json
/// found by argument-dependent lookup) and names its storage key. C++ has no portable full name of
/// a class, so `T` declares it, namespace and class name joined by ".":
///
///     struct SoundSettings : rkFW::AbstractLocalData<SoundSettings> {
///         static constexpr const char* FullName = "Game.SoundSettings";
///         float volume = 0;
///         NLOHMANN_DEFINE_TYPE_INTRUSIVE(SoundSettings, volume)
///     protected:
///         void SetDefaultValue() override { volume = 1; }
///     };
template <typename T>
class AbstractLocalData {
public:
    virtual ~AbstractLocalData() = default;

    /// The stored object. When nothing is stored (or a JSON null), a new T gets its defaults,
    /// which are stored at once. Throws std::runtime_error (and logs an error) when the stored
    /// text is not valid JSON for T.
    static T Load();
    /// Deletes the stored object; the next Load creates and stores defaults again.
    static void Clear() { engine::Prefs::DeleteKey(Key()); }

protected:
    /// Fills in the values a new object starts with.
    virtual void SetDefaultValue() = 0;
    /// Stores the object under its key, replacing any earlier value.
    virtual void Save();

private:
    static std::string Key();
};

template <typename T>
std::string AbstractLocalData<T>::Key() {
    static_assert(std::derived_from<T, AbstractLocalData<T>>, "T must derive from AbstractLocalData<T>");
    static_assert(std::convertible_to<decltype(T::FullName), std::string_view>,
                  "T must declare static constexpr const char* FullName = \"Namespace.Class\"");
    return T::FullName;
}

template <typename T>
T AbstractLocalData<T>::Load() {
    const std::string key = Key();
    if (engine::Prefs::HasKey(key)) {
        try {
            nlohmann::json stored = nlohmann::json::parse(engine::Prefs::GetString(key));
            if (!stored.is_null()) return stored.get<T>();
        } catch (const nlohmann::json::exception& error) {
            std::string message = "AbstractLocalData Load: stored text of " + key + " is not valid JSON for it: ";
            engine::Log::Error(message + error.what());
            throw std::runtime_error(message + error.what());
        }
    }
    T created;
    AbstractLocalData& base = created;  // the two hooks may be protected in T
    base.SetDefaultValue();
    base.Save();
    return created;
}

template <typename T>
void AbstractLocalData<T>::Save() {
    // Invalid UTF-8 in a text member becomes U+FFFD instead of making the save throw.
    nlohmann::json object = static_cast<const T&>(*this);
    engine::Prefs::SetString(Key(), object.dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace rkFW
