#include "framework/core/CallbackQueue.h"

#include <memory>

namespace rkFW {

CallbackQueue::~CallbackQueue() {
    while (Node* node = PopNode()) delete node;
}

void CallbackQueue::Push(Callback callback) {
    auto node = std::make_unique<Node>();
    node->callback = std::move(callback);
    PushNode(node.release());
}

std::optional<CallbackQueue::Callback> CallbackQueue::Pop() {
    std::unique_ptr<Node> node(PopNode());
    if (!node) return std::nullopt;
    return std::move(node->callback);
}

void CallbackQueue::PushNode(Node* node) {
    node->next.store(nullptr, std::memory_order_relaxed);
    // The exchange orders producers; the release store publishes the node's callback to the
    // consumer's acquire load of the link.
    Node* previous = head.exchange(node, std::memory_order_acq_rel);
    previous->next.store(node, std::memory_order_release);
}

CallbackQueue::Node* CallbackQueue::PopNode() {
    Node* first = tail;
    Node* next = first->next.load(std::memory_order_acquire);
    if (first == &stub) {
        if (!next) return nullptr;
        tail = next;
        first = next;
        next = next->next.load(std::memory_order_acquire);
    }
    if (next) {
        tail = next;
        return first;
    }
    // `first` is the last linked node. If head moved past it, a producer is between its exchange
    // and its link: its node (and any behind it) becomes reachable once it links.
    if (first != head.load(std::memory_order_acquire)) return nullptr;
    // Put the stub behind the last node so that the last node can be handed out.
    PushNode(&stub);
    next = first->next.load(std::memory_order_acquire);
    if (next) {
        tail = next;
        return first;
    }
    return nullptr;
}

}  // namespace rkFW
