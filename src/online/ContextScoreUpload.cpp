#include "online/ContextScoreUpload.h"

ContextScoreUpload::ContextScoreUpload() { bDeleteWhenClosed = true; }

ContextScoreUpload::~ContextScoreUpload() {}
