#pragma once

#include <memory>
#include <string>

#include "platform/screen/Image.h"

namespace platform {

class MapAnnotation;

// How a map shows one annotation: its pin image and whether selecting it opens a callout with
// the title and a detail-disclosure button on the right.
class MapAnnotationView {
public:
    explicit MapAnnotationView(std::string reuseIdentifier) : reuseIdentifier_(std::move(reuseIdentifier)) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<MapAnnotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation) { annotation_ = std::move(annotation); }
    const Image& image() const { return image_; }
    void setImage(Image image) { image_ = std::move(image); }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
    bool hasDetailDisclosure() const { return detailDisclosure_; }
    void setHasDetailDisclosure(bool has) { detailDisclosure_ = has; }

private:
    std::string reuseIdentifier_;
    std::shared_ptr<MapAnnotation> annotation_;
    Image image_;
    bool canShowCallout_ = false;
    bool detailDisclosure_ = false;
};

}  // namespace platform
