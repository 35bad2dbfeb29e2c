/* Identifiers of the module's resources, shared by the resource script and the code that loads
   them. Plain defines: the resource compiler reads this file too. */
#ifndef VEXA_RESOURCES_RESOURCE_IDS_H
#define VEXA_RESOURCES_RESOURCE_IDS_H

#define VEXA_PROPERTY_LIST_ID 16000 /* type "PIPL" */
#define VEXA_TERMINOLOGY_ID 16000   /* type "AETE"; the property list's 'hstm' names it */
#define VEXA_VERSION_ID 1
#define VEXA_ABOUT_DIALOG_ID 16000

#define VEXA_ABOUT_TEXT_STRING 16000
#define VEXA_INTEGER_RANGE_STRING 16990
#define VEXA_DECIMAL_RANGE_STRING 16991
#define VEXA_HOST_VERSION_STRING 16992
#define VEXA_INCOMPATIBLE_HOST_STRING 16993
#define VEXA_MISSING_SUITE_STRING 16994

#endif
