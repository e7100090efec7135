#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Kolvar {

// A list of handlers raised synchronously in subscription order. A handler removed during a
// raise is not called afterwards; one added during a raise is first called by the next raise.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken;
        entries.push_back(Entry{token, std::move(handler), true});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : entries) {
            if (entry.Id == token)
                entry.Alive = false;
        }
        Compact();
    }

    void Raise(Args... args) {
        // Deque elements keep their address when handlers subscribe during the raise.
        const std::size_t count = entries.size();
        ++raising;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries[i];
            if (entry.Alive && entry.Callback)
                entry.Callback(args...);
        }
        --raising;
        Compact();
    }

    std::size_t Count() const {
        std::size_t alive = 0;
        for (const auto& entry : entries)
            alive += entry.Alive ? 1 : 0;
        return alive;
    }

private:
    struct Entry {
        Token Id;
        Handler Callback;
        bool Alive;
    };

    void Compact() {
        if (raising == 0)
            std::erase_if(entries, [](const Entry& entry) { return !entry.Alive; });
    }

    std::deque<Entry> entries;
    Token lastToken = 0;
    int raising = 0;
};

} // namespace Kolvar
