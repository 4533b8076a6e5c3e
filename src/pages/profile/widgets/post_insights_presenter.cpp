#include "pages/profile/widgets/post_insights_presenter.h"

#include "pages/activity/social_post_list_view_model.h"
#include "pages/profile/widgets/post_insights_view_model.h"

PostInsightsPresenter::PostInsightsPresenter(QObject* parent) : QObject(parent)
{
    // The destructor takes the entry point back, so it never calls a presenter that is gone.
    PostInsightsEntry::install(
        [this](const PostInsightsRequest& request) { emit requested(PostInsightsViewModel::requestMap(request)); });
}

PostInsightsPresenter::~PostInsightsPresenter() { PostInsightsEntry::install({}); }
