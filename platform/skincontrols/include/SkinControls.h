// Everything of the skinned controls in one include.
#pragma once

#include "EllipseButton.h"
#include "SkinAttribute.h"
#include "SkinButton.h"
#include "SkinDialog.h"
#include "SkinImage.h"
#include "SkinRichEdit.h"
#include "WindowRegion.h"
