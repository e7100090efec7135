/*
 * Reads the tour number from the query and answers that tour's JSON, or an error status without a
 * body.
 */
#include "service/GetTourDataOperation.h"

#include "service/TourCatalogue.h"

#include <charconv>

namespace Zorva::Service {

GetTourDataOperation::GetTourDataOperation(const TourCatalogue& tours) : _tours(tours) {}

OperationResult GetTourDataOperation::operator()(const OperationRequest& request) const {
    const auto query = request.Query.find("appId");
    if (query == request.Query.end())
        return OperationResult::Empty(400);
    const std::string& text = query->second;
    int appId = 0;
    // The whole text must be the number: "12abc" stops at the "a" and is refused, as are " 12",
    // "+12" and a number too large for an int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), appId);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return OperationResult::Empty(400);
    std::optional<std::string> tour = _tours.TourJson(appId, request.BaseUrl);
    if (!tour)
        return OperationResult::Empty(404);
    return OperationResult::Json(std::move(*tour));
}

} // namespace Zorva::Service
