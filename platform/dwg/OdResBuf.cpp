/*
 * Links buffers into a chain in which each owns the next, and copies such a chain from any buffer
 * onwards.
 */
#include "platform/dwg/OdResBuf.h"

OdResBuf* OdResBuf::setNext(std::unique_ptr<OdResBuf> next) {
  m_next = std::move(next);
  return m_next.get();
}

std::unique_ptr<OdResBuf> OdResBuf::copyChain() const {
  std::unique_ptr<OdResBuf> head;
  OdResBuf* tail = nullptr;
  for (const OdResBuf* from = this; from != nullptr; from = from->next()) {
    auto copy = std::make_unique<OdResBuf>(from->m_code);
    copy->m_text = from->m_text;
    copy->m_integer = from->m_integer;
    copy->m_real = from->m_real;
    copy->m_point = from->m_point;
    copy->m_handle = from->m_handle;
    // The first copy becomes the head and later ones hang on the tail; either way tail ends up at
    // the copy just made.
    tail = tail == nullptr ? (head = std::move(copy)).get() : tail->setNext(std::move(copy));
  }
  return head;
}
