#pragma once

class TVLPDocument;

// The engine draws a header, a footer and the margin guide on every page by
// default; printed across a label sheet they would spoil it, so the programs
// that print labels hide them before building their pages.
void HidePageFurniture(TVLPDocument &document);
