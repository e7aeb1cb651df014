/*
 * Registers script methods for the pointer interfaces that a described class implements.
 * DescribePointerHandlers tries each interface in turn, and DescribeHandler drops those that the
 * class does not derive from at compile time, so one call suits any control.
 */
#pragma once

#include <concepts>

#include "engine/reflect/describe.h"
#include "engine/ui/events/pointer_handlers.h"

namespace quarn {
namespace detail {

// The member pointer is a template argument, so the lambda below needs no capture. The call
// through Handler is virtual and reaches the class's own override.
template <class Handler, void (Handler::*Handle)(const PointerEventData&), class T>
void DescribeHandler(TypeBuilder<T>& type, const char* name) {
  if constexpr (std::derived_from<T, Handler>) {
    // A null event becomes a default one, with pointerId 0 and clickCount 1. Both branches yield a
    // temporary that lives only until the handler returns, so a handler must not keep its address.
    type.Method(name, [](T& self, const PointerEventData* event) {
      (static_cast<Handler&>(self).*Handle)(event ? *event : PointerEventData());
    });
  }
}

}  // namespace detail

/// For a `QUARN_DESCRIBE` block: lets the scripts call every pointer handler that the class implements. They
/// may pass nil for a blank event.
template <class T>
void DescribePointerHandlers(TypeBuilder<T>& type) {
  using detail::DescribeHandler;
  DescribeHandler<IPointerEnterHandler, &IPointerEnterHandler::OnPointerEnter>(type, "OnPointerEnter");
  DescribeHandler<IPointerExitHandler, &IPointerExitHandler::OnPointerExit>(type, "OnPointerExit");
  DescribeHandler<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(type, "OnPointerDown");
  DescribeHandler<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(type, "OnPointerUp");
  DescribeHandler<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(type, "OnPointerClick");
  DescribeHandler<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>(type, "OnBeginDrag");
  DescribeHandler<IDragHandler, &IDragHandler::OnDrag>(type, "OnDrag");
  DescribeHandler<IEndDragHandler, &IEndDragHandler::OnEndDrag>(type, "OnEndDrag");
}

}  // namespace quarn
