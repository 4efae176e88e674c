#pragma once
// First-in-first-out queue of parameterless callbacks that any number of threads fill without
// locks or waits, and one thread empties: Dmitry Vyukov's intrusive multi-producer,
// single-consumer node queue. A producer enqueues with one atomic exchange, so it never blocks.
#include <atomic>
#include <functional>
#include <optional>

namespace rkFW {

class CallbackQueue {
public:
    using Callback = std::function<void()>;

    CallbackQueue() = default;
    /// Frees callbacks that were never taken; no producer may still be pushing.
    ~CallbackQueue();
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    /// Appends a callback; safe from any thread, never blocks.
    void Push(Callback callback);
    /// Takes the oldest callback, or nothing when none is ready. Only the consumer thread calls it.
    /// A callback whose Push is still linking its node (it has claimed its place but not yet
    /// joined the chain) is not ready; neither are the ones pushed after it, until it has linked.
    std::optional<Callback> Pop();

private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        Callback callback;
    };

    void PushNode(Node* node);
    Node* PopNode();

    // Producers swing `head` to their node; the consumer walks from `tail`. The stub node keeps
    // the chain from ever being empty, so producers and the consumer never touch the same field
    // except through `next` links.
    Node stub;
    std::atomic<Node*> head{&stub};
    Node* tail = &stub;
};

}  // namespace rkFW
